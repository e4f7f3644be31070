#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "app/core/task_starter.h"
#include "app/modules/auth/view/verify_change_mobile_otp_screen.h"
#include "app/services/platform/otp_autofill_service.h"
#include "app/services/storage/secure_token_store.h"
#include "app/shell/navigator.h"
#include "app/widgets/custom_successful_bottom_sheet.h"
#include "app/widgets/otp_cell.h"
#include "app/widgets/otp_field.h"
#include "app/widgets/sheet_parts.h"
#include "tests/app/modules/auth/view/auth_views_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using auth_views_testing::AuthViewsWorld;
using auth_views_testing::SandboxRoot;
using auth_views_testing::findIn;

// The change-mobile code page against the sandbox: only a code the server accepts shows the
// "updated" sheet, and the accepted number becomes the account's.
class ChangeMobileOtpTest : public QObject {
    Q_OBJECT
    std::unique_ptr<SandboxRoot> sandbox_;
    std::unique_ptr<AuthViewsWorld> world_;

    // Types into whatever cell has the focus, as a student does; the focus moves on by itself.
    static void type(const QString& digits) {
        for (QChar c : digits) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    static QCoro::Task<void> awaitPop(QCoro::Task<QVariant> pushed) { co_await std::move(pushed); }
    VerifyChangeMobileOtp* page() { return qobject_cast<VerifyChangeMobileOtp*>(world_->navigator()->topPage()); }
    // Has the server send a code to a number no account uses yet, and answers it.
    QString sendCodeTo(const QString& phone) {
        sandbox_->call("POST", QStringLiteral("/sendRegisterWhatsappOtp"), Json{{"phone", phone.toStdString()}, {"email", ""}});
        return sandbox_->lastCode(phone);
    }

private slots:
    void initTestCase() {
        sandbox_ = std::make_unique<SandboxRoot>();
        QVERIFY(sandbox_->started());
    }
    void cleanupTestCase() { sandbox_.reset(); }
    void init() {
        sandbox_->reset();
        world_ = std::make_unique<AuthViewsWorld>();
    }
    void cleanup() {
        testing_support::awaitTask(SecureTokenStore::instance().clearAll());
        world_.reset();
    }

    void verdict_data() {
        QTest::addColumn<bool>("rightCode");
        QTest::addColumn<bool>("sheet");
        QTest::addColumn<QString>("toast");
        QTest::newRow("code the server sent") << true << true << QString();
        QTest::newRow("wrong code") << false << false << QStringLiteral("Invalid OTP");
    }
    void verdict() {
        QFETCH(bool, rightCode);
        QFETCH(bool, sheet);
        QFETCH(QString, toast);
        const QString phone = QStringLiteral("9000000777");
        const QString sent = sendCodeTo(phone);
        QCOMPARE(sent.size(), 4);
        // The number changes for the account signed in on this device.
        const QString token = sandbox_->demoToken();
        testing_support::awaitTask(SecureTokenStore::instance().writeToken(token));
        world_->open(QStringLiteral("verifychangemobileotp"), {{QStringLiteral("phone"), phone}});
        VerifyChangeMobileOtp* p = page();
        QVERIFY(p);
        QSignalSpy verified(p, &VerifyChangeMobileOtp::verified);
        QTRY_VERIFY(p->codeEntry()->cell(0)->hasFocus());
        type(rightCode ? sent : (sent == QLatin1String("0000") ? QStringLiteral("1111") : QStringLiteral("0000")));
        QCOMPARE(p->code().size(), 4);
        QVERIFY(p->verifyButton()->active());
        if (rightCode) world_->shot(QStringLiteral("change_mobile_code_light"));
        QTest::keyClick(p->verifyButton(), Qt::Key_Return);
        QTRY_VERIFY(!p->verifying());
        QTRY_COMPARE(findIn<CustomSuccessfulBottomSheet>(world_->window()) != nullptr, sheet);
        QCOMPARE(verified.count(), sheet ? 1 : 0);
        if (!toast.isEmpty()) QTRY_VERIFY(world_->toasts().contains(toast));
        if (sheet) world_->shot(QStringLiteral("change_mobile_success_light"));
        const Json me = sandbox_->call("GET", QStringLiteral("/user/getUser"), Json::object(), token);
        QCOMPARE(json_kit::textForm(json_kit::valueAt(me, "phone")) == phone, sheet);
    }

    // Verify takes a whole code only, and a page without a number has nothing to check.
    void verifyNeedsCodeAndNumber() {
        world_->open(QStringLiteral("verifychangemobileotp"));
        VerifyChangeMobileOtp* p = page();
        QTRY_VERIFY(p->codeEntry()->cell(0)->hasFocus());
        type(QStringLiteral("123"));
        QVERIFY(!p->verifyButton()->active());
        p->verify();
        QVERIFY(world_->toasts().isEmpty());
        p->enterCode(QStringLiteral("1234"));
        QVERIFY(p->verifyButton()->active());
        p->verifyButton()->click();
        QTRY_VERIFY(world_->toasts().contains(QStringLiteral("There is no new number to verify. Go back and enter it again.")));
        QVERIFY(!findIn<CustomSuccessfulBottomSheet>(world_->window()));
    }

    // A signed-in student's accepted code moves the account to the new number.
    void acceptedCodeSavesTheNumber() {
        const QString token = sandbox_->demoToken();
        QVERIFY(!token.isEmpty());
        testing_support::awaitTask(SecureTokenStore::instance().writeToken(token));
        const QString phone = QStringLiteral("9000000778");
        const QString sent = sendCodeTo(phone);
        world_->open(QStringLiteral("verifychangemobileotp"), {{QStringLiteral("phone"), phone}});
        page()->enterCode(sent);
        page()->verify();
        QTRY_VERIFY(findIn<CustomSuccessfulBottomSheet>(world_->window()));
        const Json me = sandbox_->call("GET", QStringLiteral("/user/getUser"), Json::object(), token);
        QCOMPARE(json_kit::textForm(json_kit::valueAt(me, "phone")), phone);
        testing_support::awaitTask(SecureTokenStore::instance().clearAll());
    }

    // A code read from a message fills the cells but is not checked until Verify; a message
    // with three digits or fewer fills nothing.
    void autoReadCode_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("code");
        QTest::newRow("code inside a message") << QStringLiteral("Your code is 4821. Do not share it.") << QStringLiteral("4821");
        QTest::newRow("separated digits, first four") << QStringLiteral("48-21-99") << QStringLiteral("4821");
        QTest::newRow("three digits") << QStringLiteral("Code 123") << QString();
        QTest::newRow("no digits") << QStringLiteral("hello") << QString();
    }
    void autoReadCode() {
        QFETCH(QString, message);
        QFETCH(QString, code);
        world_->open(QStringLiteral("verifychangemobileotp"), {{QStringLiteral("phone"), QStringLiteral("9000000780")}});
        VerifyChangeMobileOtp* p = page();
        QVERIFY(p && p->autofill()->listening());
        p->autofill()->deliver(message);
        QCOMPARE(p->code(), code);
        QCOMPARE(p->verifyButton()->active(), !code.isEmpty());
        QVERIFY(!p->verifying());
        QVERIFY(world_->toasts().isEmpty());
    }

    // Closing the page ends its listening at once, while the popped page still waits for its
    // deletion; a code read after that fills nothing, and the source goes with the page.
    void closingStopsTheCodeSource() {
        // Over another page, so that Back has somewhere to go.
        world_->open(QStringLiteral("verifychangemobileotp"));
        const QVariantMap arguments{{QStringLiteral("phone"), QStringLiteral("9000000781")}};
        startTask(QStringLiteral("test push"), awaitPop(world_->navigator()->pushNamed(QStringLiteral("verifychangemobileotp"), arguments)));
        QTRY_COMPARE(world_->navigator()->depth(), 2);
        QPointer<VerifyChangeMobileOtp> p = page();
        QVERIFY(p);
        QPointer<OtpAutofillService> source = p->autofill();
        QTRY_VERIFY(p->isVisible());
        QVERIFY(source->listening());
        QVERIFY(world_->navigator()->maybePop());
        QVERIFY(p && source);
        QVERIFY(!source->listening());
        source->deliver(QStringLiteral("Your code is 4821"));
        QCOMPARE(p->code(), QString());
        QTRY_VERIFY(!p);
        QVERIFY(!source);
    }

    void darkLook() {
        world_.reset();
        world_ = std::make_unique<AuthViewsWorld>(true);
        world_->open(QStringLiteral("verifychangemobileotp"), {{QStringLiteral("phone"), QStringLiteral("9000000779")}});
        page()->enterCode(QStringLiteral("12"));
        world_->shot(QStringLiteral("change_mobile_code_dark"));
    }
};

REGISTER_TEST(ChangeMobileOtpTest);
#include "change_mobile_otp_test.moc"
