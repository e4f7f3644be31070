/*
 * Runs a LoginStore against scripted HTTP replies and checks three things: what it publishes, what
 * it sends and what an action's own result says. The world and the store are built anew before a
 * test runs. A test scripts replies by method and path, awaits an action, then reads the store's
 * observables and the list of recorded requests. Replies must be scripted before the action that
 * asks for them. The tests on overlapping calls also stop the virtual clock while requests leave,
 * then let it run so that the delayed replies arrive in a known order.
 */
#include <QHash>
#include <QSignalSpy>
#include <functional>
#include <QTest>

#include "app/modules/auth/store/login_store.h"
#include "app/services/storage/preferences.h"
#include "app/services/storage/secure_token_store.h"
#include "tests/app/modules/auth/store/auth_store_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using auth_testing::AuthStoreWorld;
using testing_support::awaitTask;
using Answer = testing_support::FakeTransport::Answer;

namespace {

// Turns a record into one comparable line: "none" for no record, else the fields that are set, in
// a fixed order. A record with no field set gives an empty string, so the tables can tell
// "published but empty" from "not published".
QString describe(const std::optional<LoginWithPhoneModel>& m) {
    if (!m) return QStringLiteral("none");
    QStringList parts;
    if (m->message) parts << QStringLiteral("message=") + *m->message;
    if (m->error) parts << QStringLiteral("error=") + *m->error;
    // Only the presence of a token is written, never its value, so an accepted check reads
    // "message=Login successful token".
    if (m->token) parts << QStringLiteral("token");
    // Of the nested err only the code is shown; a text inside err does not reach the expected
    // strings.
    if (m->err) parts << QStringLiteral("err=") + json_kit::textForm(m->err->code);
    return parts.join(QLatin1Char(' '));
}

// Same form for the other record type, but with error before message. The expected strings rely on
// that order, as in "error=ERROR_REGISTER_User message=Gone".
QString describe(const std::optional<ErrorMessageModel>& m) {
    if (!m) return QStringLiteral("none");
    QStringList parts;
    if (m->error) parts << QStringLiteral("error=") + *m->error;
    if (m->message) parts << QStringLiteral("message=") + *m->message;
    return parts.join(QLatin1Char(' '));
}

}  // namespace

// The sign-in store over the fake transport: how each reply is reduced for the screens, the
// offline and failure paths, and the shared loading flag with overlapping actions.
class LoginStoreTest : public QObject {
    Q_OBJECT
    std::unique_ptr<AuthStoreWorld> world_;
    // Declared after the world, so that even implicit destruction, which runs in reverse order,
    // takes the store down first.
    std::unique_ptr<LoginStore> store_;
    // Puts the path part of the API root before an endpoint path. Scripted replies and the checks
    // on sent URLs both go through it, so they agree whatever root is configured.
    static QString p(const char* path) { return AuthStoreWorld::path(QString::fromLatin1(path)); }

private slots:
    // Qt Test calls this before each test function and again before each data row, so request
    // counts start at zero. The world comes first: its constructor makes the messenger current and
    // installs the virtual clock before the store exists.
    void init() {
        world_ = std::make_unique<AuthStoreWorld>();
        store_ = std::make_unique<LoginStore>();
    }
    // The store goes before the world, whose destructor takes the clock source away and whose
    // members include the messenger and the transport.
    void cleanup() {
        store_.reset();
        world_.reset();
    }

    // The published column holds the describe() form of the record after one send.
    void phoneSendIsReduced_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("published");
        // The body carries both texts; only the message is kept.
        QTest::newRow("sent") << 200 << QByteArray(R"({"message":"OTP sent","error":"ignored"})") << "message=OTP sent";
        QTest::newRow("refused with an error") << 500 << QByteArray(R"({"error":"This number is not registered."})")
                                               << "error=This number is not registered.";
        // For a deleted account the code moves into err and the top-level message is not kept, so
        // the expected line has err alone.
        QTest::newRow("deleted account keeps the marker")
            << 500 << QByteArray(R"({"code":"ERROR_REGISTER_User","message":"User previously deleted.","params":{"restoreUser":true}})")
            << "err=ERROR_REGISTER_User";
        // The empty string means a record was published with nothing set; "none" would mean no
        // record at all.
        QTest::newRow("neither message nor error") << 200 << QByteArray(R"({})") << "";
    }
    // The action answers true for the 500 rows too: its result says that a reply was published,
    // not that the server agreed.
    void phoneSendIsReduced() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, published);
        world_->net().on("POST", p("/sendwhatsappOtp"), Answer::json(status, body));
        QVERIFY(awaitTask(store_->onLoginWithPhoneApiCall(QStringLiteral("9876500001"))));
        QCOMPARE(describe(store_->loginWithPhone()), published);
        QVERIFY(!store_->isLoading());
    }

    // One table serves both code checks, the phone one and the e-mail one, because they reduce a
    // reply in the same way.
    void codeCheckKeepsTokenOrMessage_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("published");
        QTest::newRow("accepted") << 200 << QByteArray(R"({"message":"Login successful","token":"t-1"})") << "message=Login successful token";
        // Message and error hold the same text here, and the record keeps it once, as the message.
        QTest::newRow("wrong code") << 400 << QByteArray(R"({"message":"Invalid OTP","error":"Invalid OTP"})") << "message=Invalid OTP";
    }
    // The two checks publish to different observables: the phone check to loginWithPhone2, the
    // e-mail check to loginWithPhone. Both endpoints are scripted up front with the row's answer.
    void codeCheckKeepsTokenOrMessage() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, published);
        world_->net().on("POST", p("/user/LoginWithOtp2"), Answer::json(status, body));
        world_->net().on("POST", p("/user/LoginWithOtp"), Answer::json(status, body));
        QVERIFY(awaitTask(store_->onVerifyOtpPhoneApiCall("9876500001", "1234", "dev-1", "desk", "Windows")));
        QCOMPARE(describe(store_->loginWithPhone2()), published);
        QVERIFY(awaitTask(store_->onVerifyOtpApiCall("a@b.in", "1234", "tab")));
        QCOMPARE(describe(store_->loginWithPhone()), published);
        // The e-mail check was awaited last, so the last request is its own; the third argument
        // must arrive as deviceType.
        QVERIFY((json_kit::parse(world_->net().requests.last().body)["deviceType"]) == Json("tab"));
        QVERIFY(!store_->toString().contains(QLatin1String("t-1")));  // the text form never shows a token
    }

    // The restore column joins the address, the restorable flag and the message of the restore
    // data with spaces, and is empty when there is none. The error column is the store's own error
    // line, not the server's text.
    void mailSendIsMapped_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("published");
        QTest::addColumn<QString>("restore");
        QTest::addColumn<QString>("error");
        QTest::newRow("sent") << 200 << QByteArray(R"({"message":"OTP sent to your e-mail"})") << "message=OTP sent to your e-mail" << "" << "";
        QTest::newRow("unknown address") << 404 << QByteArray(R"({"error":"No account"})") << "error=No account" << "" << "";
        // Two defaults apply here: the reply has no message, so the standard sentence is filled
        // in, and no restoreUser, which reads as false. The code itself becomes the record's
        // error.
        QTest::newRow("deleted, default message")
            << 500 << QByteArray(R"({"code":"ERROR_REGISTER_User","params":{"email":"old@x.in"}})")
            << "error=ERROR_REGISTER_User message=User previously deleted." << "old@x.in false User previously deleted." << "";
        QTest::newRow("deleted, restorable")
            << 500 << QByteArray(R"({"code":"ERROR_REGISTER_User","message":"Gone","params":{"email":"old@x.in","restoreUser":true}})")
            << "error=ERROR_REGISTER_User message=Gone" << "old@x.in true Gone" << "";
        // The code alone does not mark a deleted account. Without params no restore data appears,
        // and the reply's error text is published in place of the code.
        QTest::newRow("deleted code without params reads like any reply")
            << 500 << QByteArray(R"({"code":"ERROR_REGISTER_User","error":"Gone"})") << "error=Gone" << "" << "";
        // Status 200 does not help when a field has the wrong type: no record is published, and
        // the store's general error line is set.
        QTest::newRow("message of the wrong type") << 200 << QByteArray(R"({"message":12})") << "none" << "" << "An error occurred.";
    }
    // The outcome is read from three observables together, so a row also proves that the ones it
    // leaves empty were not touched.
    void mailSendIsMapped() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, published);
        QFETCH(QString, restore);
        QFETCH(QString, error);
        world_->net().on("POST", p("/user/sendOtpMail"), Answer::json(status, body));
        awaitTask(store_->onSendOtpForgotEmail(QStringLiteral("old@x.in")));
        QCOMPARE(describe(store_->errorMessageOtp()), published);
        const auto& r = store_->restoreUserData();
        const QString restored = r ? QStringList{r->value("email").toString(), r->value("restoreUser").toBool() ? "true" : "false",
                                                 r->value("message").toString()}.join(QLatin1Char(' '))
                                   : QString();
        QCOMPARE(restored, restore);
        QCOMPARE(store_->errorMessage(), error);
    }

    // The two answers are used up in the order of the calls: the refusal first, then the success.
    void passwordResetIsReduced() {
        world_->net().on("POST", p("/user/forgot-password"),
                         {Answer::json(500, R"({"err":{"code":400,"message":"Passwords must match"}})"),
                          Answer::json(200, R"({"message":"Password updated","err":{"code":1}})")});
        QVERIFY(awaitTask(store_->onMailForgotPasswod("a", "b", "a@b.in")));
        // A nested err without a top-level message is published as err. The action still answers
        // true, since a reply was read.
        QVERIFY(store_->forgotPassWithMail()->err && !store_->forgotPassWithMail()->message);
        QVERIFY(awaitTask(store_->onMailForgotPasswod("secret1", "secret1", "a@b.in")));
        QCOMPARE(store_->forgotPassWithMail()->message, QStringLiteral("Password updated"));
        // The second reply carries an err beside its message, yet the message wins. This also
        // shows that the err of the first attempt does not linger.
        QVERIFY(!store_->forgotPassWithMail()->err);
    }

    // Each action's request as the server reads it: method, path and every body field.
    void eachActionSendsItsRequest_data() {
        // The body column is the exact JSON text, so the order of the fields counts as well as
        // their values.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("body");
        // Qt Test runs the data function before init, so no world exists at this point. The e-mail
        // rows take the device name and id from the same source as the request, which keeps them
        // right on any machine.
        const Json device = ApiService::getDeviceInfo();
        const QString name = json_kit::textForm(device["device_name"]), id = json_kit::textForm(device["device_id"]);
        QTest::newRow("phone send") << "phoneSend" << QByteArray("POST") << "/sendwhatsappOtp" << R"({"phone":"9876500001"})";
        // The phone check is given its device values by the caller, and the one id fills both
        // deviceId and deviceUniqueId.
        QTest::newRow("phone check")
            << "phoneCheck" << QByteArray("POST") << "/user/LoginWithOtp2"
            << R"({"phone":"9876500001","userOTP":"4321","deviceType":"Windows","deviceName":"desk","deviceId":"dev-9","deviceUniqueId":"dev-9"})";
        // The caller passes no device type here and the request says "Windows". The two-argument
        // arg() fills both places of %2 in one pass, so a percent sign in the device name is not
        // taken for a place marker.
        QTest::newRow("e-mail check, desktop")
            << "mailCheck" << QByteArray("POST") << "/user/LoginWithOtp"
            << QStringLiteral(R"({"email":"a@b.in","userOTP":"4321","deviceType":"Windows","deviceName":"%1","deviceId":"%2","deviceUniqueId":"%2"})")
                   .arg(name, id);
        QTest::newRow("e-mail check, tablet")
            << "mailCheckTab" << QByteArray("POST") << "/user/LoginWithOtp"
            << QStringLiteral(R"({"email":"a@b.in","userOTP":"4321","deviceType":"tab","deviceName":"%1","deviceId":"%2","deviceUniqueId":"%2"})")
                   .arg(name, id);
        QTest::newRow("e-mail send") << "mailSend" << QByteArray("POST") << "/user/sendOtpMail" << R"({"email":"a@b.in"})";
        // The two passwords differ on purpose: the store sends both as given and leaves the
        // comparison to the server.
        QTest::newRow("new password") << "password" << QByteArray("POST") << "/user/forgot-password"
                                      << R"({"newPassword":"secret12","confirmPassword":"secret13","email":"a@b.in"})";
        QTest::newRow("restore") << "restore" << QByteArray("PUT") << "/restoreUser" << R"({"email":"a@b.in","phone":"9876500001"})";
        QTest::newRow("settings") << "settings" << QByteArray("GET") << "/Setting/getSetting" << "";
    }
    // Runs the one action named by the row and compares the only request that left.
    void eachActionSendsItsRequest() {
        QFETCH(QString, action);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QString, body);
        world_->net().on(method, p(path.toLatin1().constData()), Answer::json(200, R"({"message":"ok"})"));
        // The names must match the action column: value() gives an empty function for an unknown
        // name, and calling that throws. The lambdas capture by reference and run within this
        // function.
        const QHash<QString, std::function<void()>> run{
            {"phoneSend", [&] { awaitTask(store_->onLoginWithPhoneApiCall("9876500001")); }},
            {"phoneCheck", [&] { awaitTask(store_->onVerifyOtpPhoneApiCall("9876500001", "4321", "dev-9", "desk", "Windows")); }},
            {"mailCheck", [&] { awaitTask(store_->onVerifyOtpApiCall("a@b.in", "4321", QString())); }},
            {"mailCheckTab", [&] { awaitTask(store_->onVerifyOtpApiCall("a@b.in", "4321", "tab")); }},
            {"mailSend", [&] { awaitTask(store_->onSendOtpForgotEmail("a@b.in")); }},
            {"password", [&] { awaitTask(store_->onMailForgotPasswod("secret12", "secret13", "a@b.in")); }},
            {"restore", [&] { awaitTask(store_->onRestoreUser("a@b.in", "9876500001")); }},
            {"settings", [&] { awaitTask(store_->onGetSettingsData()); }},
        };
        run.value(action)();
        // Exactly one request: an extra call inside an action would fail here before its content
        // is looked at.
        QCOMPARE(world_->net().requests.size(), 1);
        const HttpRequest& sent = world_->net().requests.first();
        QCOMPARE(sent.method, method);
        QCOMPARE(sent.url.path(), p(path.toLatin1().constData()));
        // Parsing and dumping again removes differences in spacing. An empty body, as in the
        // settings row, is not parsed but compared as an empty string.
        QCOMPARE(sent.body.isEmpty() ? QString() : QString::fromStdString(json_kit::parse(sent.body).dump()), body);
    }

    // A restore hands the server's reply back; a refused one answers none with the store's line,
    // and the shared flag is off again either way.
    void restoreAnswersTheReplyOrSaysItFailed() {
        // The first call gets the 200 and the second the 500, so the refusal is tested on a store
        // that has just succeeded.
        world_->net().on("PUT", p("/restoreUser"),
                         {Answer::json(200, R"({"success":true,"message":"Account restored"})"), Answer::json(500, R"({"success":false})")});
        const auto restored = awaitTask(store_->onRestoreUser("a@b.in", "9876500001"));
        QVERIFY(restored && (*restored)["message"] == Json("Account restored"));
        QCOMPARE(store_->errorMessage(), QString());
        QVERIFY(!awaitTask(store_->onRestoreUser("a@b.in", "9876500001")).has_value());
        QCOMPARE(store_->errorMessage(), QStringLiteral("An error occurred while restoring user account."));
        QVERIFY(!store_->isLoading());
    }

    // Here no reply arrives at all, unlike a refusal that can be read: the action answers false,
    // no record appears and only the error line changes.
    void failedPasswordResetSaysSo() {
        world_->net().on("POST", p("/user/forgot-password"), Answer::fail(testing_support::FakeTransport::Fault::Connection));
        QVERIFY(!awaitTask(store_->onMailForgotPasswod("secret12", "secret12", "a@b.in")));
        QCOMPARE(store_->errorMessage(), QStringLiteral("An error occurred."));
        QVERIFY(!store_->forgotPassWithMail().has_value());
        QVERIFY(!store_->isLoading());
    }

    // The text form names every observable once, in the store's order, each with its value.
    void textFormListsEveryObservableInOrder() {
        world_->net().on("POST", p("/user/sendOtpMail"), Answer::json(200, R"({"message":"OTP sent"})"));
        awaitTask(store_->onSendOtpForgotEmail("a@b.in"));
        const QStringList lines = store_->toString().split(QLatin1Char('\n'));
        QStringList names;
        // Only the text before the first colon is taken, so colons inside a value do no harm.
        for (const QString& line : lines) names << line.section(QLatin1Char(':'), 0, 0);
        QCOMPARE(names, (QStringList{"isLoading", "isLoadingSettings", "errorMessage", "login", "loginWithPhone", "loginWithPhone2",
                                     "loginWithWt", "verifyforgotOtpWithEmail", "errorMessageOtp", "forgotPassWithMail", "settingsData"}));
        QCOMPARE(lines.first(), QStringLiteral("isLoading: false"));
        // The positions follow the list above: 3 is login, 8 is errorMessageOtp. Adding an
        // observable before them shifts both numbers.
        QCOMPARE(lines.at(3), QStringLiteral("login: null"));
        QVERIFY(lines.at(8).contains(QLatin1String("OTP sent")));
    }

    // When the check cannot be made, the answer is "registered": true, so a fault on the way does
    // not read as an unknown number.
    void registrationCheckFailsOpen() {
        // Nothing to check: no request.
        Json answer = awaitTask(store_->onCheckRegistration(QString(), QString()));
        QVERIFY((answer["registered"]) == Json(true));
        QCOMPARE(world_->net().requests.size(), 0);
        // The server's answer passes through; a failure fails open.
        world_->net().on("POST", p("/user/checkRegistration"),
                         {Answer::json(200, R"({"registered":false,"deleted":false,"method":null})"), Answer::json(503, "{}")});
        // The server's false comes through unchanged; this is the one case here where registered
        // is not true.
        QVERIFY((awaitTask(store_->onCheckRegistration(std::nullopt, QStringLiteral("9000000000")))["registered"]) == Json(false));
        answer = awaitTask(store_->onCheckRegistration(std::nullopt, QStringLiteral("9000000000")));
        QVERIFY((answer["registered"]) == Json(true));
        // The offline key marks only the lack of a connection; a 503 fails open without it.
        QVERIFY(!answer.contains("offline"));
        // Offline: fails open too, but says so, and sends nothing.
        world_->connectivity = {QStringLiteral("none")};
        // Two requests have left by now; the count must be the same after the offline check.
        const int sent = world_->net().requests.size();
        answer = awaitTask(store_->onCheckRegistration(std::nullopt, QStringLiteral("9000000000")));
        QVERIFY((answer["registered"]) == Json(true));
        QVERIFY((answer["offline"]) == Json(true));
        QCOMPARE(world_->net().requests.size(), sent);
    }

    // One send succeeds first, so there is a record that an offline action could wrongly clear or
    // replace.
    void offlineActionsSendAndChangeNothing() {
        world_->net().on("POST", p("/sendwhatsappOtp"), Answer::json(200, R"({"message":"OTP sent"})"));
        QVERIFY(awaitTask(store_->onLoginWithPhoneApiCall(QStringLiteral("9876500001"))));
        world_->connectivity = {QStringLiteral("none")};
        // Attached after the successful send, whose own changes of the flag would otherwise be
        // counted. Zero signals means the flag did not even flicker.
        QSignalSpy loading(store_.get(), &LoginStore::isLoadingChanged);
        // The earlier success stays in the store, but the action says it published nothing.
        QVERIFY(!awaitTask(store_->onLoginWithPhoneApiCall(QStringLiteral("9876500001"))));
        QVERIFY(!awaitTask(store_->onSendOtpForgotEmail(QStringLiteral("a@b.in"))));
        QVERIFY(!awaitTask(store_->onRestoreUser(QString(), QStringLiteral("9876500001"))));
        QCOMPARE(describe(store_->loginWithPhone()), QStringLiteral("message=OTP sent"));
        QCOMPARE(world_->net().requests.size(), 1);
        QCOMPARE(loading.count(), 0);
    }

    // Covers two kinds of failure, a broken connection and a 503, on actions that use different
    // loading flags.
    void failedCallKeepsTheStoreAndSaysSo() {
        world_->net().on("POST", p("/sendwhatsappOtp"), Answer::fail(testing_support::FakeTransport::Fault::Connection));
        world_->net().on("GET", p("/Setting/getSetting"), Answer::json(503, "{}"));
        QVERIFY(!awaitTask(store_->onLoginWithPhoneApiCall(QStringLiteral("9876500001"))));
        QCOMPARE(describe(store_->loginWithPhone()), QStringLiteral("none"));
        QVERIFY(!awaitTask(store_->onGetSettingsData()));
        QCOMPARE(store_->errorMessage(), QStringLiteral("An error occurred."));
        QVERIFY(!store_->isLoading() && !store_->isLoadingSettings());
    }

    // A quick action that ends while a slow one runs leaves the shared flag on.
    void loadingStaysOnWhileAnyActionRuns() {
        // Both delays are in virtual time: the slow reply is due at 5000, the quick one at 100.
        world_->net().on("POST", p("/sendwhatsappOtp"), Answer::json(200, R"({"message":"sent"})").after(5000));
        world_->net().on("POST", p("/user/LoginWithOtp2"), Answer::json(400, R"({"message":"Invalid OTP"})").after(100));
        world_->clock().setAutoAdvance(false);
        auto slow = store_->onLoginWithPhoneApiCall(QStringLiteral("9876500001"));
        // Waits until the slow request has really left. If the clock ran before that, the two
        // actions might not overlap.
        QTRY_COMPARE(world_->net().requests.size(), 1);
        world_->clock().setAutoAdvance(true);
        QVERIFY(awaitTask(store_->onVerifyOtpPhoneApiCall("9876500001", "0000", "d", "n", "Windows")));
        // The quick action has ended at 100 while the slow one is still out. A plain on/off flag
        // would have been cleared by now.
        QVERIFY(store_->isLoading());
        QVERIFY(awaitTask(std::move(slow)));
        QVERIFY(!store_->isLoading());
    }

    // Two sends overlap and the first answers last: the newer reply stays and the older call
    // reports that it published nothing.
    void olderReplyNeverOverwritesNewer() {
        // Answers are handed out in request order, so the first send gets the one due at 3000 and
        // the second the one due at 100.
        world_->net().on("POST", p("/sendwhatsappOtp"),
                         {Answer::json(200, R"({"message":"older"})").after(3000), Answer::json(200, R"({"message":"newer"})").after(100)});
        world_->clock().setAutoAdvance(false);  // time stands while the older request leaves
        auto older = store_->onLoginWithPhoneApiCall(QStringLiteral("9876500001"));
        QTRY_COMPARE(world_->net().requests.size(), 1);
        auto newer = store_->onLoginWithPhoneApiCall(QStringLiteral("9876500001"));
        // Both requests must be out before time moves, or the replies would not arrive in reverse
        // order.
        QTRY_COMPARE(world_->net().requests.size(), 2);
        world_->clock().setAutoAdvance(true);
        QVERIFY(awaitTask(std::move(newer)));
        QVERIFY(!awaitTask(std::move(older)));
        QCOMPARE(describe(store_->loginWithPhone()), QStringLiteral("message=newer"));
    }

    // One reply must give one change signal, so a screen bound to the settings updates once.
    void settingsArePublished() {
        world_->net().on("GET", p("/Setting/getSetting"), Answer::json(200, R"({"phone":"9800000000","email":"help@pelskora.test"})"));
        QSignalSpy changed(store_.get(), &LoginStore::settingsDataChanged);
        QVERIFY(awaitTask(store_->onGetSettingsData()));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(store_->settingsData()->email, QStringLiteral("help@pelskora.test"));
    }

    // Signing out (the token goes) leaves no sign-in reply, and so no session token, for the
    // next student; the server settings stay, and a sign-in reply still on the way is dropped.
    void signOutForgetsTheSignInReplies() {
        // The phone check is answered at once, the e-mail check only after 2000, which leaves one
        // reply held and one under way at sign-out.
        world_->net().on("POST", p("/user/LoginWithOtp2"), Answer::json(200, R"({"message":"Login successful","token":"t-1"})"));
        world_->net().on("POST", p("/user/LoginWithOtp"),
                         Answer::json(200, R"({"message":"Login successful","token":"t-late"})").after(2000));
        world_->net().on("GET", p("/Setting/getSetting"), Answer::json(200, R"({"email":"help@pelskora.test"})"));
        QVERIFY(awaitTask(store_->onVerifyOtpPhoneApiCall("9876500001", "1234", "dev-1", "desk", "Windows")));
        QVERIFY(awaitTask(store_->onGetSettingsData()));
        // Gives clearAll a stored token to remove; its going is what makes the store forget.
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("t-1"));
        // Started but not awaited, so it is still pending when the token is cleared.
        auto late = store_->onVerifyOtpApiCall("a@b.in", "1234", QString());
        QSignalSpy changed(store_.get(), &LoginStore::loginWithPhone2Changed);
        awaitTask(SecureTokenStore::instance().clearAll());
        // The spy was attached after the sign-in, so the one signal it counts is the clearing.
        QCOMPARE(changed.count(), 1);
        QVERIFY(!store_->loginWithPhone2().has_value());
        // The server accepted this code, yet the action answers false, because its reply came
        // after the sign-out and was not published.
        QCOMPARE(awaitTask(std::move(late)), false);
        QVERIFY(!store_->loginWithPhone().has_value());
        QVERIFY(store_->settingsData().has_value());
    }
};

// The moc include below has to stay: a Q_OBJECT class defined in a .cpp file needs its generated
// code in the same file, or it does not link.
REGISTER_TEST(LoginStoreTest);
#include "login_store_test.moc"
