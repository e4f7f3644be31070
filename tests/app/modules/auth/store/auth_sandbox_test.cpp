/*
 * Drives LoginStore over HTTP against one sandbox process that serves the whole class, while each
 * test gets a new AuthStoreWorld, a new store and a server reset. Calls are run to their end with
 * awaitTask, and the outcome is then read from the store's fields. The returned flag and those
 * fields answer different questions: a refused request can still return true, with the refusal
 * held in the fields. One-time codes are fetched through the /__sandbox/ paths, which also expire
 * codes and reset the server.
 */
#include <QTest>
#include <memory>

#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/service_roots.h"
#include "app/modules/auth/store/auth_error_parser.h"
#include "app/modules/auth/store/login_store.h"
#include "app/services/storage/secure_token_store.h"
#include "tests/app/modules/auth/store/auth_store_world.h"
#include "tests/support/await_task.h"
#include "tests/support/sandbox_process.h"
#include "tests/support/test_registry.h"

using auth_testing::AuthStoreWorld;
using testing_support::awaitTask;
using testing_support::SandboxProcess;

// The sign-in store against the sandbox over real connections: the server's code rules (wrong,
// expired, locked after five wrong tries, a send limit), deleted accounts and their restore,
// and a new password that only the session opened by the e-mail code may set.
class AuthSandboxTest : public QObject {
    Q_OBJECT
    std::unique_ptr<SandboxProcess> sandbox_;
    // Declared before the store, so that on destruction the store goes first, the same order
    // cleanup() uses.
    std::unique_ptr<AuthStoreWorld> world_;
    std::unique_ptr<LoginStore> store_;
    QByteArray previousRoot_;

    // Anything other than "GET" is sent as a POST with the body as JSON; a GET ignores the body.
    // The path is appended to the base URL as text, so it must begin with a slash and have its
    // query values already encoded.
    Json admin(const QByteArray& method, const QString& path, const Json& body = Json::object()) {
        const QUrl url(sandbox_->baseUrl().toString() + path);
        const HttpReply reply = method == "GET" ? awaitTask(resilient_http_shim::get(url, {}))
                                                : awaitTask(resilient_http_shim::post(url, {{"Content-Type", "application/json"}},
                                                                                      QByteArray::fromStdString(body.dump())));
        return json_kit::parse(reply.body);
    }
    // The address is percent-encoded because e-mail addresses are passed too, and their "@"
    // becomes %40 in the query.
    QString lastCode(const QString& address) {
        return json_kit::textForm(admin("GET", QStringLiteral("/__sandbox/otp/last?address=") + QUrl::toPercentEncoding(address))["code"]);
    }
    // Wraps only the error text of the last code request, so the parser has to infer the code from
    // the wording. A missing error becomes an empty message.
    AuthErrorResponse phoneRefusal() {
        const auto& m = store_->loginWithPhone();
        return AuthErrorParser::fromApi(Json{{"message", m && m->error ? m->error->toStdString() : std::string()}});
    }
    // Folds the outcome into one string: "token" on success, otherwise the refusal text, or an
    // empty string when there is neither. It reads loginWithPhone2(), whereas requesting a code is
    // checked through loginWithPhone().
    QString checkPhone(const QString& phone, const QString& code) {
        awaitTask(store_->onVerifyOtpPhoneApiCall(phone, code, "dev-test", "test desk", "Windows"));
        const auto& m = store_->loginWithPhone2();
        if (m && m->token) return QStringLiteral("token");
        return m && m->message ? *m->message : QString();
    }

private slots:
    void initTestCase() {
        sandbox_ = std::make_unique<SandboxProcess>();
        // On failure QVERIFY leaves this function at once, and Qt Test then runs none of the test
        // functions.
        QVERIFY(sandbox_->start());
        previousRoot_ = qgetenv("PELSKORA_API_ROOT");
        // The root is known only once the sandbox runs, and reload() must come after the variable
        // is set to see the new value.
        qputenv("PELSKORA_API_ROOT", sandbox_->apiRoot().toString().toUtf8());
        ServiceRoots::reload();
    }
    void cleanupTestCase() {
        sandbox_.reset();
        // qgetenv gives an empty result for an unset variable, so empty is restored by removing
        // the variable.
        if (previousRoot_.isEmpty()) qunsetenv("PELSKORA_API_ROOT");
        else qputenv("PELSKORA_API_ROOT", previousRoot_);
        ServiceRoots::reload();
    }
    // Qt Test calls this before every test and every data row. The sandbox process outlives them,
    // so without the reset a restored account or used-up code sends would carry over into the next
    // one.
    void init() {
        world_ = std::make_unique<AuthStoreWorld>(false);
        store_ = std::make_unique<LoginStore>();
        admin("POST", QStringLiteral("/__sandbox/reset"));
    }
    void cleanup() {
        store_.reset();
        world_.reset();
    }

    void registrationCheckKnowsTheAccounts_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("registered");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("demo phone") << "9876500001" << "" << true << false;
        QTest::newRow("demo e-mail, any case") << "" << "Demo.Student@pelskora.test" << true << false;
        QTest::newRow("unknown number") << "9000000000" << "" << false << false;
        // A deleted account still counts as registered, so both flags are expected to be true.
        QTest::newRow("deleted account") << "9876500099" << "" << true << true;
    }
    void registrationCheckKnowsTheAccounts() {
        QFETCH(QString, phone);
        QFETCH(QString, email);
        QFETCH(bool, registered);
        QFETCH(bool, deleted);
        // The store takes the e-mail first, the reverse of the column order in the table.
        const Json answer = awaitTask(store_->onCheckRegistration(email, phone));
        // Compared as JSON values, so the answer must hold a real boolean; a number 1 would not
        // equal true.
        QVERIFY((answer["registered"]) == Json(registered));
        QVERIFY((answer["deleted"]) == Json(deleted));
    }

    // A sent code is good once; a wrong one counts, an expired one is refused as expired.
    void phoneCodeRules() {
        const QString phone = QStringLiteral("9876500100");
        QVERIFY(awaitTask(store_->onLoginWithPhoneApiCall(phone)));
        QVERIFY(store_->loginWithPhone()->message);
        const QString code = lastCode(phone);
        QCOMPARE(code.size(), 4);
        // Derived from the real code so the two can never match: a code of 0000 gives 1111, and
        // any other code gives 0000.
        const QString wrong = code == QLatin1String("0000") ? QStringLiteral("1111") : QStringLiteral("0000");
        QCOMPARE(AuthErrorParser::fromApi(Json{{"message", checkPhone(phone, wrong).toStdString()}}).code, QStringLiteral("INVALID_OTP"));
        // The wrong try before this must not use up the code; the same code on the next line is
        // refused because this success spent it.
        QCOMPARE(checkPhone(phone, code), QStringLiteral("token"));
        QCOMPARE(AuthErrorParser::fromApi(Json{{"message", checkPhone(phone, code).toStdString()}}).code, QStringLiteral("INVALID_OTP"));

        // The first code is spent, so a new one is requested before it is made to expire.
        awaitTask(store_->onLoginWithPhoneApiCall(phone));
        admin("POST", QStringLiteral("/__sandbox/otp/expire"), Json{{"address", phone.toStdString()}});
        // The code is read back and sent correctly, which leaves expiry as the only reason for the
        // refusal.
        QCOMPARE(AuthErrorParser::fromApi(Json{{"message", checkPhone(phone, lastCode(phone)).toStdString()}}).code,
                 QStringLiteral("OTP_EXPIRED"));
    }

    void fiveWrongCodesLockTheCode() {
        const QString phone = QStringLiteral("9876500101");
        awaitTask(store_->onLoginWithPhoneApiCall(phone));
        const QString code = lastCode(phone);
        const QString wrong = code == QLatin1String("0000") ? QStringLiteral("1111") : QStringLiteral("0000");
        // Tries one to four get the plain refusal; the fifth, below, is the one that must bring
        // the lock.
        for (int i = 0; i < 4; ++i) QCOMPARE(checkPhone(phone, wrong), QStringLiteral("Invalid OTP"));
        const QString locked = checkPhone(phone, wrong);
        QVERIFY(AuthErrorParser::fromApi(Json{{"message", locked.toStdString()}}).isRateLimited());
        QCOMPARE(checkPhone(phone, code), locked);  // the right code no longer opens it
    }

    // The sixth code within ten minutes is refused, and the refusal reads as a rate limit.
    void codeSendsAreLimited() {
        const QString phone = QStringLiteral("9876500102");
        for (int i = 0; i < 5; ++i) {
            QVERIFY(awaitTask(store_->onLoginWithPhoneApiCall(phone)));
            // The loop index is printed on failure, counting from zero, so 4 means the fifth send
            // was refused.
            QVERIFY2(store_->loginWithPhone()->message, qPrintable(QString::number(i)));
        }
        // The call itself still succeeds on the sixth send; the refusal shows in the missing
        // message and in the error text.
        QVERIFY(awaitTask(store_->onLoginWithPhoneApiCall(phone)));
        QVERIFY(!store_->loginWithPhone()->message);
        QVERIFY(phoneRefusal().isRateLimited());
        // The demo account is never limited.
        for (int i = 0; i < 7; ++i) awaitTask(store_->onLoginWithPhoneApiCall(QStringLiteral("9876500001")));
        // Checks the last of seven sends, which is past the point where the other number was
        // refused.
        QVERIFY(store_->loginWithPhone()->message);
    }

    void deletedAccountIsMarkedAndRestored() {
        QVERIFY(awaitTask(store_->onLoginWithPhoneApiCall(QStringLiteral("9876500099"))));
        // The login call returns true for a deleted account, and the mark is carried in the error
        // code.
        QVERIFY((store_->loginWithPhone()->err->code) == Json("ERROR_REGISTER_User"));
        QVERIFY(awaitTask(store_->onSendOtpForgotEmail(QStringLiteral("old.account@pelskora.test"))));
        // Asking for a recovery code for a deleted account fills the restore data with its e-mail.
        QCOMPARE(store_->restoreUserData()->value("email").toString(), QStringLiteral("old.account@pelskora.test"));
        const auto restored = awaitTask(store_->onRestoreUser(QString(), QStringLiteral("9876500099")));
        QVERIFY(restored && (*restored)["success"] == Json(true));
        // Repeats the login that was refused at the start; a message now shows that the restore
        // took effect on the server.
        QVERIFY(awaitTask(store_->onLoginWithPhoneApiCall(QStringLiteral("9876500099"))));
        QVERIFY(store_->loginWithPhone()->message);
    }

    // Recovery: the new password is taken only with the session the e-mail code opened.
    void newPasswordNeedsTheCodeSession() {
        const QString email = QStringLiteral("rohan.iyer@pelskora.test");
        // No session: refused as unauthorised, which the store reports as a failed call.
        QVERIFY(!awaitTask(store_->onMailForgotPasswod("secret12", "secret12", email)));
        QCOMPARE(store_->errorMessage(), QStringLiteral("An error occurred."));

        QVERIFY(awaitTask(store_->onSendOtpForgotEmail(email)));
        QVERIFY(store_->errorMessageOtp()->message);
        QVERIFY(awaitTask(store_->onVerifyOtpApiCall(email, lastCode(email), QString())));
        // The session token from the e-mail code is also delivered through loginWithPhone().
        QVERIFY(store_->loginWithPhone()->token);
        // The test stores the token itself; the password calls below depend on this session, and
        // the same request without one failed above.
        awaitTask(SecureTokenStore::instance().writeToken(*store_->loginWithPhone()->token));
        // Mismatched passwords are a refusal inside a completed call, so the result is true and
        // err is set.
        QVERIFY(awaitTask(store_->onMailForgotPasswod("secret12", "other", email)));
        QVERIFY(store_->forgotPassWithMail()->err);
        QVERIFY(awaitTask(store_->onMailForgotPasswod("secret12", "secret12", email)));
        QCOMPARE(store_->forgotPassWithMail()->message, QStringLiteral("Password updated"));
        // Another account's session cannot set this one's password.
        QVERIFY(awaitTask(store_->onMailForgotPasswod("secret12", "secret12", QStringLiteral("fatima.sheikh@pelskora.test"))));
        // The previous call left "Password updated" here, so an absent message shows both that the
        // result was replaced and that the change was refused.
        QVERIFY(!store_->forgotPassWithMail()->message);
    }
};

REGISTER_TEST(AuthSandboxTest);
#include "auth_sandbox_test.moc"
