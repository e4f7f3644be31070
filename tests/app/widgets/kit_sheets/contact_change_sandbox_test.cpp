/*
 * Runs the contact change end to end: the app's own sheets and actions talk to a sandbox server
 * process that lives as long as the test class. Setup points the API root variable at that process
 * and reloads the service roots, and cleanup puts both back. The data-driven test signs in over
 * HTTP, types into the sheets through a FakeKitHost, asks the sandbox which code it issued, and
 * then reads the account back from the server. The result is thus checked twice, on the pushed
 * page and in the server's answers.
 */
#include <QLineEdit>
#include <QTest>

#include "app/helpers/haptics.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/service_roots.h"
#include "app/shell/kit_sheet_actions.h"
#include "app/widgets/custom_change_mobile_bottom_sheet.h"
#include "app/widgets/otp_cell.h"
#include "app/widgets/otp_field.h"
#include "app/widgets/phone_email_change_success_screen.h"
#include "app/widgets/verify_code_bottom_sheet.h"
#include "engine/messenger.h"
#include "tests/app/widgets/kit_sheets/fake_kit_host.h"
#include "tests/support/await_task.h"
#include "tests/support/sandbox_process.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

using kit_sheets_testing::FakeKitHost;
using testing_support::awaitTask;

// The demo student changes the account's number and e-mail address through the sheets, against
// the sandbox: the change sheet has a code sent to the new contact, the verification sheet sends
// it with "/verifyUpdateUser", and the profile then carries the new contact.
class ContactChangeSandboxTest : public QObject {
    Q_OBJECT
    std::unique_ptr<testing_support::SandboxProcess> sandbox_;
    // The variable's value before the test, put back at the end; empty also stands for a variable
    // that was not set.
    QByteArray previousRoot_;

    // Blocks until the reply is in and returns its parsed body without looking at the HTTP status,
    // so a refusal shows up in the fields the caller reads. A null body sends no bytes, while
    // Json::object() sends "{}". The token goes into the header as it is, with no scheme word
    // before it.
    Json call(const QByteArray& method, const QString& path, const Json& body = Json(), const QString& token = {}) {
        HttpHeaders headers{{"Content-Type", "application/json"}};
        if (!token.isEmpty()) headers.set(QStringLiteral("Authorization"), token);
        const QByteArray bytes = body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump());
        const HttpReply reply = awaitTask(resilient_http_shim::send(method, QUrl(sandbox_->baseUrl().toString() + path), headers, bytes));
        return json_kit::parse(reply.body);
    }
    QString lastCode(const QString& address) {
        // Percent-encoding keeps the address intact inside the query: the "@" of the e-mail row
        // travels as "%40".
        const Json r = call("GET", QStringLiteral("/__sandbox/otp/last?address=") + QString::fromUtf8(QUrl::toPercentEncoding(address)));
        return json_kit::textForm(json_kit::valueAt(r, "code"));
    }

private slots:
    void initTestCase() {
        Haptics::setPlayer([](Haptics::Kind) {});
        sandbox_ = std::make_unique<testing_support::SandboxProcess>();
        QVERIFY(sandbox_->start());
        // The old value has to be read before it is overwritten, and the reload comes after the
        // change, here as in the cleanup.
        previousRoot_ = qgetenv("PELSKORA_API_ROOT");
        qputenv("PELSKORA_API_ROOT", sandbox_->apiRoot().toString().toUtf8());
        ServiceRoots::reload();
    }
    void cleanupTestCase() {
        if (previousRoot_.isEmpty()) qunsetenv("PELSKORA_API_ROOT");
        else qputenv("PELSKORA_API_ROOT", previousRoot_);
        ServiceRoots::reload();
        sandbox_.reset();
    }

    void theDemoStudentChangesContact_data() {
        QTest::addColumn<bool>("phone");
        QTest::addColumn<QString>("contact");
        QTest::addColumn<QString>("headline");
        QTest::newRow("number") << true << "9876512345" << "Your mobile number\nchanged successfully";
        QTest::newRow("e-mail") << false << "demo.new.address@pelskora.test" << "Your email\nchanged successfully";
    }
    void theDemoStudentChangesContact() {
        QFETCH(bool, phone);
        QFETCH(QString, contact);
        QFETCH(QString, headline);
        testing_support::TempStorage storage;
        engine::Messenger messenger;
        messenger.makeCurrent();
        // The reset comes before the sign-in because the rows share one sandbox: the number row
        // replaces the very number that the next row signs in with.
        call("POST", QStringLiteral("/__sandbox/reset"), Json::object());
        const Json signedIn = call("POST", QStringLiteral("/api/user/LoginWithOtp2"), Json{{"phone", "9876500001"}, {"userOTP", "1234"}});
        const QString token = json_kit::textForm(json_kit::valueAt(signedIn, "token"));
        QVERIFY2(!token.isEmpty(), signedIn.dump().c_str());
        Preferences::instance().setString(QStringLiteral("token"), token);

        FakeKitHost host;
        auto change = CustomChangeMobileBottomSheet::show(&host.window, phone, kit_sheet_actions::contactChange([] { return true; }));
        auto* sheet = host.lastAs<CustomChangeMobileBottomSheet>();
        QVERIFY(sheet);
        sheet->input()->setText(contact);
        QTest::keyClick(sheet->input(), Qt::Key_Return);
        // Ten seconds leave room for a real request to the sandbox. The code is looked up after
        // this wait, once the send has been answered.
        QTRY_VERIFY_WITH_TIMEOUT(host.lastAs<VerifyCodeBottomSheet>(), 10000);
        auto* verify = host.lastAs<VerifyCodeBottomSheet>();

        const QString code = lastCode(contact);
        QCOMPARE(code.size(), 4);
        // One digit goes into each cell; the fourth completes the code and starts the
        // verification, so no button is pressed.
        for (int i = 0; i < code.size(); ++i) QTest::keyClicks(verify->codeField()->cell(i), code.mid(i, 1));
        QTRY_COMPARE_WITH_TIMEOUT(host.pages.size(), 1, 10000);
        QCOMPARE(host.pages[0].first, QStringLiteral("phoneEmailChangeSuccessScreen"));
        auto* page = qobject_cast<PhoneEmailChangeSuccessScreen*>(host.pages[0].second.data());
        QVERIFY(page);
        QCOMPARE(page->message(), headline);

        const Json me = call("GET", QStringLiteral("/api/user/getUser"), Json(), token);
        QCOMPARE(json_kit::textForm(json_kit::valueAt(me, phone ? "phone" : "email")), contact);
        // The new contact is the account's own now: the next code goes to it as a sign-in code.
        const Json again = call("POST", QStringLiteral("/api/user/checkRegistration"), Json{{phone ? "phone" : "email", contact.toStdString()}});
        QVERIFY(json_kit::valueAt(again, "registered") == Json(true));
    }
};

REGISTER_TEST(ContactChangeSandboxTest);
#include "contact_change_sandbox_test.moc"
