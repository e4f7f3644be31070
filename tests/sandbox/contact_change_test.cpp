#include <QTest>

#include "tests/sandbox/sandbox_http.h"
#include "tests/support/sandbox_process.h"
#include "tests/support/test_registry.h"

using namespace sandbox_tests;

// The two sign-in sends also reach a number or address without an account, so a change of
// contact can get its code; such an address still cannot sign in or reset a password, and a
// switch brings the old refusal back for the sign-in screens' own tests.
class ContactChangeTest : public QObject {
    Q_OBJECT
    testing_support::SandboxProcess sandbox;
    std::unique_ptr<SandboxHttp> http_;
    SandboxHttp& http() { return *http_; }

    QString lastCode(const QString& address) {
        const HttpResult r = http().get(QStringLiteral("/__sandbox/otp/last?address=") + QString::fromUtf8(QUrl::toPercentEncoding(address)));
        return QString::fromStdString(r.json().value("code", std::string()));
    }
    QByteArray demoToken() {
        const HttpResult r = http().postJson(QStringLiteral("/api/user/LoginWithOtp2"), Json{{"phone", "9876500001"}, {"userOTP", "1234"}});
        return QByteArray::fromStdString(r.json().value("token", std::string()));
    }

private slots:
    void initTestCase() {
        QVERIFY(sandbox.start());
        http_ = std::make_unique<SandboxHttp>(sandbox.baseUrl());
    }
    void init() { QCOMPARE(http().postJson(QStringLiteral("/__sandbox/reset"), Json::object()).status, 200); }

    void sendsReachAddressesWithoutAnAccount_data() {
        QTest::addColumn<QString>("send");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("signIn");
        QTest::newRow("phone") << "/api/sendwhatsappOtp" << "phone" << "9876512345" << "/api/user/LoginWithOtp2";
        QTest::newRow("e-mail") << "/api/user/sendOtpMail" << "email" << "new.address@pelskora.test" << "/api/user/LoginWithOtp";
    }
    void sendsReachAddressesWithoutAnAccount() {
        QFETCH(QString, send);
        QFETCH(QString, key);
        QFETCH(QString, address);
        QFETCH(QString, signIn);
        const std::string k = key.toStdString(), a = address.toStdString();
        const HttpResult sent = http().postJson(send, Json{{k, a}});
        QCOMPARE(sent.status, 200);
        QVERIFY(sent.json().contains("message"));
        const QString code = lastCode(address);
        QCOMPARE(code.size(), 4);

        // The code signs nobody in and sets no password: there is no account behind it.
        QCOMPARE(http().postJson(signIn, Json{{k, a}, {"userOTP", code.toStdString()}}).status, 404);
        if (key == QLatin1String("email")) {
            const HttpResult reset = http().postJson(QStringLiteral("/api/user/forgot-password"),
                                                     Json{{"email", a}, {"newPassword", "secret1"}, {"confirmPassword", "secret1"}},
                                                     {{"Authorization", demoToken()}});
            QCOMPARE(reset.status, 500);
            QVERIFY(reset.json().contains("err"));
        }

        // The code moves the signed-in student to the new contact.
        const QByteArray token = demoToken();
        const HttpResult moved = http().postJson(QStringLiteral("/api/verifyUpdateUser"), Json{{k, a}, {"userOTP", code.toStdString()}},
                                                 {{"Authorization", token}});
        QCOMPARE(moved.status, 200);
        const Json me = http().get(QStringLiteral("/api/user/getUser"), {{"Authorization", token}}).json();
        QCOMPARE(QString::fromStdString(me.value(k, std::string())), address);
    }

    // Text that is no phone number or e-mail address gets no code, as before.
    void garbageAddressesAreStillRefused() {
        QCOMPARE(http().postJson(QStringLiteral("/api/sendwhatsappOtp"), Json{{"phone", "not a number"}}).status, 500);
        QCOMPARE(http().postJson(QStringLiteral("/api/user/sendOtpMail"), Json{{"email", "nobody"}}).status, 404);
    }

    // An address or number of the wrong shape gets no code, and a change to one is refused even
    // with a code the server takes; a change without a session is no success either, and the
    // code it carried still moves the account once signed in. The profile keeps its contact
    // until a change is answered with success.
    void malformedContactsChangeNothing_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("malformed");
        QTest::addColumn<QString>("wellFormed");
        QTest::addColumn<QString>("send");
        QTest::newRow("e-mail") << "email" << "kabir@" << "kabir@pelskora.test" << "/api/user/sendOtpMail";
        QTest::newRow("number") << "phone" << "98-76" << "9876512399" << "/api/sendwhatsappOtp";
    }
    void malformedContactsChangeNothing() {
        QFETCH(QString, key);
        QFETCH(QString, malformed);
        QFETCH(QString, wellFormed);
        QFETCH(QString, send);
        const std::string k = key.toStdString();
        const QByteArray token = demoToken();
        const auto contact = [&] {
            return QString::fromStdString(http().get(QStringLiteral("/api/user/getUser"), {{"Authorization", token}}).json().value(k, std::string()));
        };
        const QString before = contact();
        QVERIFY(!before.isEmpty());

        QVERIFY(http().postJson(send, Json{{k, malformed.toStdString()}}).status >= 400);
        QCOMPARE(lastCode(malformed), QString());
        const HttpResult refused = http().postJson(QStringLiteral("/api/verifyUpdateUser"), Json{{k, malformed.toStdString()}, {"userOTP", "1234"}},
                                                   {{"Authorization", token}});
        QCOMPARE(refused.status, 400);
        QCOMPARE(contact(), before);

        QCOMPARE(http().postJson(send, Json{{k, wellFormed.toStdString()}}).status, 200);
        const std::string code = lastCode(wellFormed).toStdString();
        QCOMPARE(http().postJson(QStringLiteral("/api/verifyUpdateUser"), Json{{k, wellFormed.toStdString()}, {"userOTP", code}}).status, 400);
        QCOMPARE(contact(), before);
        const HttpResult moved = http().postJson(QStringLiteral("/api/verifyUpdateUser"), Json{{k, wellFormed.toStdString()}, {"userOTP", code}},
                                                 {{"Authorization", token}});
        QCOMPARE(moved.status, 200);
        QCOMPARE(QString::fromStdString(moved.json()["data"].value(k, std::string())), wellFormed);
        QCOMPARE(contact(), wellFormed);
    }

    // The switch restores the old refusal of both sends; a reset turns it off.
    void theSwitchKeepsTheOldRefusal() {
        QCOMPARE(http().postJson(QStringLiteral("/__sandbox/otp/unknown-addresses"), Json{{"refuse", true}}).status, 200);
        const HttpResult phone = http().postJson(QStringLiteral("/api/sendwhatsappOtp"), Json{{"phone", "9876512345"}});
        QCOMPARE(phone.status, 500);
        QCOMPARE(phone.json().value("error", std::string()), std::string("This number is not registered. Please sign up first."));
        QCOMPARE(http().postJson(QStringLiteral("/api/user/sendOtpMail"), Json{{"email", "new.address@pelskora.test"}}).status, 404);
        QCOMPARE(lastCode(QStringLiteral("9876512345")), QString());
        // Registered accounts still get their codes.
        QCOMPARE(http().postJson(QStringLiteral("/api/sendwhatsappOtp"), Json{{"phone", "9876500001"}}).status, 200);
        QCOMPARE(http().postJson(QStringLiteral("/__sandbox/otp/unknown-addresses"), Json{{"refuse", "yes"}}).status, 400);

        QCOMPARE(http().postJson(QStringLiteral("/__sandbox/reset"), Json::object()).status, 200);
        QCOMPARE(http().postJson(QStringLiteral("/api/sendwhatsappOtp"), Json{{"phone", "9876512345"}}).status, 200);
    }
};
REGISTER_TEST(ContactChangeTest);

#include "contact_change_test.moc"
