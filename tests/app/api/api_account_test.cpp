/*
 * Runs ApiService's account calls against a fake transport and checks both directions: the request
 * that goes out, and what the caller gets back for a scripted status, body or connection fault. A
 * test scripts the answer first, runs the call through attempt, whose result is false when the
 * call fails and which can hand out the failure's text, and then reads the recorded request from
 * the world. The world is rebuilt and signed in before each test and each data row, so scripted
 * answers and recorded requests do not carry over. Ordinary calls share one table and one checker;
 * separate tests cover the clock, the settings cache, the offline queue and the log.
 */
#include <QLoggingCategory>
#include <QTest>

#include "app/api_service/api_service.h"
#include "app/models/error_message_model.h"
#include "app/models/forgot_password_model.h"
#include "app/models/get_declaration.h"
#include "app/models/get_settings_data_model.h"
#include "app/models/get_user_details_model.h"
#include "app/models/login_with_phone_model.h"
#include "app/models/progress_details_model.h"
#include "app/models/signup_with_phone_model.h"
#include "app/models/standard_model.h"
#include "app/services/settings/app_settings_cache.h"
#include "app/models/get_offers_model.h"
#include "app/models/notification_list_model.h"
#include "app/models/payment_method_details_model.h"
#include "app/models/preparing_for_model.h"
#include "app/models/update_user_profile_model.h"
#include "tests/app/api/endpoint_call.h"
#include "tests/support/test_registry.h"

using api_testing::ApiWorld;
using api_testing::attempt;
using api_testing::EndpointCall;
using testing_support::FakeTransport;
using Answer = FakeTransport::Answer;
using Fault = FakeTransport::Fault;

namespace {

// Every line the developer log received while a capture is installed.
QStringList* capturedLog = nullptr;
// Qt takes a plain function as its message handler, so the handler can only reach the capture
// through the file-wide pointer. The null check drops lines that arrive while the handler is
// installed but no list is attached, as happens briefly at both ends of a capture's life.
void captureLine(QtMsgType, const QMessageLogContext&, const QString& line) {
    if (capturedLog) capturedLog->append(line);
}

// The API log's debug lines are on while a capture is alive (they are off by default).
struct LogCapture {
    QStringList lines;
    QtMessageHandler previous;
    // The handler that was active before is kept, so that the destructor can put it back. Only one
    // capture may live at a time: the destructor sets the shared pointer to null and does not
    // return it to an outer capture.
    LogCapture() : previous(qInstallMessageHandler(captureLine)) {
        // The pointer refers to this object's own member, so a capture must stay where it was
        // built; a copy or a move would leave the pointer on the old list.
        capturedLog = &lines;
        QLoggingCategory::setFilterRules(QStringLiteral("pelskora.api.debug=true"));
    }
    ~LogCapture() {
        // Teardown first drops the debug rule, then detaches the list, then restores the handler.
        // The list itself is destroyed only after this body has ended, so a line logged in between
        // never reaches a dead list.
        QLoggingCategory::setFilterRules(QString());
        capturedLog = nullptr;
        qInstallMessageHandler(previous);
    }
    // Matches any part of a line, with case, so a secret buried inside a longer JSON text is found
    // as well.
    bool mentions(const QString& text) const {
        for (const QString& line : lines)
            if (line.contains(text)) return true;
        return false;
    }
};

// The user id holds a slash on purpose of the path check: it must be sent as u%2F1 in the URL,
// while the offline queue's key keeps it as u/1.
ApiService::ProfileUpdate profile() {
    ApiService::ProfileUpdate p;
    p.userId = QStringLiteral("u/1");
    p.fullname = QStringLiteral("Dr. A");
    p.standardFor = QStringList{QStringLiteral("DM Cardiology"), QStringLiteral("ignored")};
    p.preparingId = QStringLiteral("p1");
    return p;
}

// Order counts here, because the lists are compared as sequences: sign-in bodies hold their own
// keys first and then these four.
const QStringList kDeviceKeys{"deviceType", "deviceName", "deviceId", "deviceUniqueId"};

}  // namespace

class ApiAccountTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ApiWorld> world_;

private slots:
    // QtTest calls this before each row of a data-driven test too, so a row never meets the
    // answers or requests of the row before it. Tests of signed-out behaviour call signOut
    // themselves.
    void init() {
        world_ = std::make_unique<ApiWorld>();
        world_->signIn();
    }
    void cleanup() { world_.reset(); }

    void phoneSignIn500_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("errCode");
        QTest::addColumn<QString>("error");
        // The server puts the code at the top level of its body, while the caller must find it
        // under err, with no text in error. A 500 is therefore read as a reply for this call and
        // not reported as a failure.
        QTest::newRow("deleted account moves under err")
            << QByteArray(R"({"code":"ERROR_REGISTER_User","message":"User previously deleted.","params":{"restoreUser":true}})")
            << "ERROR_REGISTER_User" << "";
        QTest::newRow("other 500 read unchanged") << QByteArray(R"({"error":"not registered"})") << "" << "not registered";
    }
    void phoneSignIn500() {
        QFETCH(QByteArray, body);
        QFETCH(QString, errCode);
        QFETCH(QString, error);
        world_->net().on("POST", ApiWorld::path("/sendwhatsappOtp"), Answer::json(500, body));
        const auto m = attempt(ApiService().loginWithPhoneUsers("9876500001"));
        QVERIFY(m);
        QCOMPARE(m->error.value_or(QString()), error);
        // Only the presence of err is compared: an empty errCode in the row means that err must be
        // absent, and the code's text is not checked.
        QCOMPARE(m->err.has_value(), !errCode.isEmpty());
        // The world is signed in at this point, so a token exists and the call has to leave it out
        // by itself.
        QVERIFY(!world_->last().headers.contains("Authorization"));
        QVERIFY(world_->lastBody() == (Json{{"phone", "9876500001"}}));
    }

    // The body's keys have a fixed order, and the standard's id is added at the end only when it
    // is set. The first registration leaves it unset and must not send the key at all; the second
    // sets it and must send it last.
    void registrationBody() {
        world_->net().on("POST", ApiWorld::path("/user/register"), Answer::json(201, R"({"created":true})"));
        ApiService::Registration r;
        r.fullname = QStringLiteral("Dr. A");
        r.deviceKind = QStringLiteral("tab");
        QVERIFY(attempt(ApiService().registerWithPhoneUsers(r)));
        const Json body = world_->lastBody();
        // This comparison has to come before the reads below, since looking up a missing key in a
        // const JSON object is undefined. QCOMPARE leaves the test on a mismatch, so the later
        // lines run only when the keys exist.
        QCOMPARE(api_testing::keysOf(body),
                 (QStringList{"fullname", "username", "preparing_for", "standerd_for", "state", "email", "date_of_birth",
                              "current_data", "deviceType", "deviceName", "deviceId", "deviceUniqueId"}));
        // A registration without standards still sends the member as a string; a null would make
        // get throw.
        QCOMPARE(QString::fromStdString(body["standerd_for"].get<std::string>()), QString());
        QCOMPARE(QString::fromStdString(body["deviceType"].get<std::string>()), QStringLiteral("tab"));
        QVERIFY(body["deviceId"] == body["deviceUniqueId"]);
        r.deviceKind = QStringLiteral("desktop");
        r.standardId = QStringLiteral("s1");
        attempt(ApiService().registerWithPhoneUsers(r));
        // The device kind is not always sent as given: "tab" goes out unchanged, while "desktop"
        // becomes "Windows".
        QCOMPARE(QString::fromStdString(world_->lastBody()["deviceType"].get<std::string>()), QStringLiteral("Windows"));
        QCOMPARE(api_testing::keysOf(world_->lastBody()).last(), QStringLiteral("standerd_id"));
    }

    // The pre-check never fails and never blocks sign-in for more than 8 s.
    void checkRegistrationFailsOpen_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("requests");
        // The open answer lets sign-in go on: registered and not deleted. It is compared as dumped
        // text, so the order of its members counts too.
        const QString open = QStringLiteral(R"({"registered":true,"deleted":false,"method":null})");
        // With nothing to look up, the open answer comes back without a request, which is why this
        // row expects 0.
        QTest::newRow("nothing given") << Answer::json(200, "{}") << "" << open << 0;
        QTest::newRow("server answer") << Answer::json(200, R"({"registered":false,"deleted":false,"method":null})") << "a@b.c"
                                       << R"({"registered":false,"deleted":false,"method":null})" << 1;
        // The body says registered is false but the result must say true, which shows that the
        // body of an error status is not read.
        QTest::newRow("500") << Answer::json(500, R"({"registered":false})") << "a@b.c" << open << 1;
        QTest::newRow("no answer for 8 s") << Answer::fail(Fault::Hang) << "a@b.c" << open << 1;
    }
    void checkRegistrationFailsOpen() {
        QFETCH(Answer, answer);
        QFETCH(QString, email);
        QFETCH(QString, result);
        QFETCH(int, requests);
        world_->net().setFallback(answer);
        const qint64 start = world_->clock().nowMs();
        const auto map = attempt(ApiService().checkRegistration(email, QString()));
        // Even the 500 and the hanging answer must yield a map, since this call does not pass a
        // failure on to its caller.
        QVERIFY(map);
        QCOMPARE(QString::fromStdString(map->dump()), result);
        QCOMPARE(world_->net().requests.size(), requests);
        // The wait is measured on the world's clock, and a timeout after exactly 8000 ms still
        // passes.
        QVERIFY(world_->clock().nowMs() - start <= 8000);
    }

    // On a 401 the caller's callback runs and the call fails as well, so callers must expect both.
    // The counter is shared by the two calls, hence 2 at the end.
    void unauthorizedOpensLogin() {
        world_->net().setFallback(Answer::json(401, "{}"));
        int opened = 0;
        QString failure;
        QVERIFY(!attempt(ApiService().showUserDetails([&opened] { ++opened; }), &failure));
        QCOMPARE(failure, QStringLiteral("ApiFailure: User Not Found"));
        QVERIFY(!attempt(ApiService().showProgressDetails([&opened] { ++opened; }), &failure));
        QCOMPARE(opened, 2);
        // A 5xx is no user, whatever its body holds.
        world_->net().setFallback(Answer::json(500, R"({"fullname":"x"})"));
        // The body would read as a user with a name, so the failure can only come from the status.
        // The callback is empty here.
        QVERIFY(!attempt(ApiService().showUserDetails({})));
    }

    void restoreWrapsFailures() {
        // Without a stored token the request must still go out. The failure below is the server's
        // 404 and not a missing token.
        world_->signOut();
        world_->net().setFallback(Answer::json(404, "{}"));
        QString failure;
        QVERIFY(!attempt(ApiService().restoreUserAccount("a@b.c", ""), &failure));
        // The inner exception's text is wrapped in a second message with the same words, so the
        // phrase appears twice, and the test pins it in that form.
        QCOMPARE(failure, QStringLiteral("ApiFailure: Failed to restore user: Exception: Failed to restore user"));
        QCOMPARE(world_->last().headers.value("Authorization"), QByteArray());
    }

    // The status member in the result is worked out from the HTTP status and not from the body,
    // which holds only a message: 400 gives false, 200 gives true. A 400 is thus an answer here
    // and not a failure.
    void verifyUpdateStatus() {
        world_->net().setFallback(Answer::json(400, R"({"message":"Invalid OTP"})"));
        auto map = attempt(ApiService().verifyUpdateUser("9876500001", "phone", "1111"));
        QVERIFY(map && (*map)["status"] == Json(false));
        // The call's second argument names the body's first key: "phone" sends the value under
        // phone, and "email" sends it under email.
        QCOMPARE(api_testing::keysOf(world_->lastBody()), (QStringList{"phone", "userOTP"}));
        world_->net().setFallback(Answer::json(200, R"({"message":"ok"})"));
        map = attempt(ApiService().verifyUpdateUser("a@b.c", "email", "1111"));
        QVERIFY(map && (*map)["status"] == Json(true));
        QCOMPARE(api_testing::keysOf(world_->lastBody()).first(), QStringLiteral("email"));
    }

    // Signing out without a session succeeds at once and sends nothing. With a session the server
    // has to confirm it, so a 500 is reported as a failure and the device does not count as signed
    // out.
    void signOutAndClear() {
        world_->signOut();
        QVERIFY(attempt(ApiService().signoutUser("Windows")));
        QVERIFY(world_->net().requests.isEmpty());
        world_->signIn();
        world_->net().setFallback(Answer::json(500, "{}"));
        QVERIFY2(!attempt(ApiService().signoutUser("Windows")), "a 5xx did not sign the device out");
        QString failure;
        QVERIFY2(!attempt(ApiService().clearNotification(), &failure), "a 500 did not clear the notifications");
        // The recorded DELETE shows that the request really went out, so the failure came from the
        // 500.
        QCOMPARE(world_->last().method, QByteArray("DELETE"));
    }

    // A successful fetch also stores the settings in the shared cache. A 500 must fail and leave
    // the earlier value there, even when its body holds a readable support_phone.
    void settingsReachTheCache() {
        world_->net().setFallback(Answer::json(200, R"({"support_phone":"+91 80 1234 5678"})"));
        QVERIFY(attempt(ApiService().getSettingsData()));
        QVERIFY(!world_->last().headers.contains("Authorization"));
        // The cache is a process-wide instance and is not part of the world, so it is not rebuilt
        // between tests. The test first writes the value it later expects to survive.
        QCOMPARE(QString::fromStdString(AppSettingsCache::instance().value()["support_phone"].get<std::string>()),
                 QStringLiteral("+91 80 1234 5678"));
        world_->net().setFallback(Answer::json(500, R"({"support_phone":"stale"})"));
        QVERIFY(!attempt(ApiService().getSettingsData()));
        QCOMPARE(QString::fromStdString(AppSettingsCache::instance().value()["support_phone"].get<std::string>()),
                 QStringLiteral("+91 80 1234 5678"));
    }

    // The two calls treat a missing token differently: getDeclaration fails with MissingToken,
    // while getStanderdByPreparing goes out without one and fails only because of the 404.
    void declarationNeedsToken() {
        world_->signOut();
        QString failure;
        QVERIFY(!attempt(ApiService().getDeclaration(), &failure));
        QCOMPARE(failure, QStringLiteral("MissingToken"));
        world_->net().setFallback(Answer::json(404, "[]"));
        QVERIFY(!attempt(ApiService().getStanderdByPreparing("p/1"), &failure));
        QCOMPARE(failure, QStringLiteral("ApiFailure: Failed to fetch standards by preparing id"));
        // The slash in the id must stay escaped, or it would split the id into two path segments.
        // FullyEncoded is needed because QUrl::path decodes %2F by default and would hide the
        // difference.
        QCOMPARE(world_->last().url.path(QUrl::FullyEncoded), ApiWorld::path("/getStanderdByPreparingId/p%2F1"));
    }

    // Each call's verb, path, headers and body keys, and how its statuses are read. "auth" is
    // "token" (the stored token is sent) or "none" (calls made before sign-in send none).
    void requests_data() {
        // The call is stored in the row and run later by the checker, after that row's answer has
        // been scripted.
        QTest::addColumn<EndpointCall>("call");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("auth");
        // Keys are compared in order. An empty list means that the request has no body members.
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // The outcome is a text that shows which kind of result the caller got: "model" for a
        // parsed value, "2 items" for a list, "done" for a call without a result, the JSON text
        // itself, or the failure's text.
        QTest::addColumn<QString>("outcome");
        using namespace api_testing;
        // Many calls share this failure text, including those for progress and the payment key, so
        // it does not tell which call failed.
        const QString users = QStringLiteral("ApiFailure: Failed to fetch users");
        // With a 200 this list gives "2 items". Paired with a 403 or 500 it shows that a readable
        // list does not rescue a bad status.
        const QByteArray two = "[{}, {}]";
        QTest::newRow("phone sign-in") << API_CALL(valueOf(api.loginWithPhoneUsers("9876500001"))) << "POST"
                                       << "/sendwhatsappOtp" << "none" << QStringList{"phone"} << 200
                                       << QByteArray(R"({"message":"sent"})") << "model";
        QTest::newRow("phone sign-in: 404") << API_CALL(valueOf(api.loginWithPhoneUsers("9876500001"))) << "POST"
                                            << "/sendwhatsappOtp" << "none" << QStringList{"phone"} << 404
                                            << QByteArray("{}") << users;
        // Error statuses are split per call: a wrong code comes as a 400 whose message the caller
        // needs, so it is read into the model, while the 401 in the next row is a failure.
        QTest::newRow("phone code: 400 is read")
            << API_CALL(valueOf(api.verifyOtpPhone("9876500001", "1234", "d1", "PC", "Windows"))) << "POST"
            << "/user/LoginWithOtp2" << "none" << (QStringList{"phone", "userOTP"} + kDeviceKeys) << 400
            << QByteArray(R"({"message":"Invalid OTP"})") << "model";
        QTest::newRow("phone code: 401 fails")
            << API_CALL(valueOf(api.verifyOtpPhone("9876500001", "1234", "d1", "PC", "Windows"))) << "POST"
            << "/user/LoginWithOtp2" << "none" << (QStringList{"phone", "userOTP"} + kDeviceKeys) << 401
            << QByteArray("{}") << users;
        // Only the device kind is passed in, yet the body must hold the four device keys, so the
        // call supplies the others itself.
        QTest::newRow("e-mail code: 404 is read") << API_CALL(valueOf(api.verifyOtp("a@b.in", "1234", "desktop")))
                                                  << "POST" << "/user/LoginWithOtp" << "none"
                                                  << (QStringList{"email", "userOTP"} + kDeviceKeys) << 404
                                                  << QByteArray(R"({"error":"no user"})") << "model";
        QTest::newRow("registration code") << API_CALL(jsonOf(api.sendOtpPhone("9876500001", "a@b.in"))) << "POST"
                                           << "/sendRegisterWhatsappOtp" << "none" << QStringList{"phone", "email"}
                                           << 200 << QByteArray(R"({"message":"sent"})") << R"({"message":"sent"})";
        // A 500 counts as an answer for this call only if its body is a refusal. Here success is
        // false and an error is given, so the JSON is handed on; the next row's 500 has only a
        // message and fails.
        QTest::newRow("registration code: 500 refusal is read")
            << API_CALL(jsonOf(api.sendOtpPhone("9876500001", "a@b.in"))) << "POST" << "/sendRegisterWhatsappOtp"
            << "none" << QStringList{"phone", "email"} << 500 << QByteArray(R"({"success":false,"error":"registered"})")
            << R"({"success":false,"error":"registered"})";
        QTest::newRow("registration code: 500 without a refusal fails")
            << API_CALL(jsonOf(api.sendOtpPhone("9876500001", "a@b.in"))) << "POST" << "/sendRegisterWhatsappOtp"
            << "none" << QStringList{"phone", "email"} << 500 << QByteArray(R"({"message":"busy"})") << users;
        QTest::newRow("registration code check: 403")
            << API_CALL(valueOf(api.verifyOtpRegisterPhone("9876500001", "1234"))) << "POST"
            << "/user/LoginWithRegisterOtp2" << "none" << QStringList{"phone", "userOTP"} << 403 << QByteArray("{}")
            << users;
        // The 500 is read into the model here, so the caller must look at its error member and
        // cannot take a returned model as success.
        QTest::newRow("sign-up mail") << API_CALL(valueOf(api.sendOtpMail("a@b.in", "Dr. A"))) << "POST"
                                      << "/user/sendRegisterOtpMail" << "none" << QStringList{"email", "fullname"}
                                      << 500 << QByteArray(R"({"error":"exists"})") << "model";
        QTest::newRow("recovery mail: 404 is read") << API_CALL(jsonOf(api.sendOtpToForgotEmail("a@b.in"))) << "POST"
                                                    << "/user/sendOtpMail" << "none" << QStringList{"email"} << 404
                                                    << QByteArray(R"({"message":"unknown"})")
                                                    << R"({"message":"unknown"})";
        // The code for a deleted account makes this 500 readable, and the caller receives the
        // whole body with params unchanged.
        QTest::newRow("recovery mail: a deleted account's 500 is read")
            << API_CALL(jsonOf(api.sendOtpToForgotEmail("a@b.in"))) << "POST" << "/user/sendOtpMail" << "none"
            << QStringList{"email"} << 500 << QByteArray(R"({"code":"ERROR_REGISTER_User","params":{}})")
            << R"({"code":"ERROR_REGISTER_User","params":{}})";
        // The new password goes with the session the e-mail code opened.
        QTest::newRow("new password: 400 fails")
            << API_CALL(valueOf(api.forgotPasswithMail("n3w", "n3w", "a@b.in"))) << "POST" << "/user/forgot-password"
            << "token" << QStringList{"newPassword", "confirmPassword", "email"} << 400 << QByteArray("{}") << users;
        QTest::newRow("notifications: a 500 list fails") << API_CALL(countOf(api.getNotificationList())) << "GET"
                                                         << "/getUsernotification" << "token" << QStringList() << 500
                                                         << two << users;
        QTest::newRow("notifications: 404") << API_CALL(countOf(api.getNotificationList())) << "GET"
                                            << "/getUsernotification" << "token" << QStringList() << 404
                                            << QByteArray("[]") << users;
        QTest::newRow("user details: 500 fails") << API_CALL(valueOf(api.showUserDetails({}))) << "GET"
                                                 << "/user/getUser" << "token" << QStringList() << 500
                                                 << QByteArray(R"({"message":"x"})") << users;
        QTest::newRow("progress: 404") << API_CALL(valueOf(api.showProgressDetails({}))) << "GET" << "/getAllProgress"
                                       << "token" << QStringList() << 404 << QByteArray("{}") << users;
        QTest::newRow("settings before sign-in: 404") << API_CALL(valueOf(api.getSettingsData())) << "GET"
                                                      << "/Setting/getSetting" << "none" << QStringList() << 404
                                                      << QByteArray("{}") << users;
        // The checker demands exactly one request, so a cached call has to find its cache empty at
        // the start of the row and go to the network.
        QTest::newRow("declaration (cached)") << API_CALL(valueOf(api.getDeclaration())) << "GET"
                                              << "/getDeclarationTest" << "token" << QStringList() << 200
                                              << QByteArray("{}") << "model";
        QTest::newRow("standards (cached)") << API_CALL(countOf(api.getStanderdList())) << "GET" << "/getStanderd"
                                            << "token" << QStringList() << 200 << two << "2 items";
        // The space in the id must be sent as %20. No token goes with this call although the world
        // is signed in, so the same call works before sign-in.
        QTest::newRow("standards of an exam")
            << API_CALL(countOf(api.getStanderdByPreparing("p 1"))) << "GET" << "/getStanderdByPreparingId/p%201"
            << "none" << QStringList() << 200 << two << "2 items";
        // Unlike most calls in the table, this one has a failure text of its own.
        QTest::newRow("standards of an exam: a 500 list fails")
            << API_CALL(countOf(api.getStanderdByPreparing("p 1"))) << "GET" << "/getStanderdByPreparingId/p%201"
            << "none" << QStringList() << 500 << two << "ApiFailure: Failed to fetch standards by preparing id";
        QTest::newRow("exams prepared for") << API_CALL(countOf(api.getPreparingExams())) << "GET"
                                            << "/preparing/getpreparing" << "none" << QStringList() << 200 << two
                                            << "2 items";
        QTest::newRow("exams prepared for: 403") << API_CALL(countOf(api.getPreparingExams())) << "GET"
                                                 << "/preparing/getpreparing" << "none" << QStringList() << 403 << two
                                                 << users;
        QTest::newRow("banners (cached)") << API_CALL(valueOf(api.getAllOffer())) << "GET" << "/Banner/getBanner"
                                          << "token" << QStringList() << 200 << QByteArray("{}") << "model";
        QTest::newRow("payment key") << API_CALL(valueOf(api.getPaymentDetails())) << "GET"
                                     << "/Razorpaykey/getRazorpaykey" << "token" << QStringList() << 200
                                     << QByteArray("{}") << "model";
        QTest::newRow("payment key: 500 fails") << API_CALL(valueOf(api.getPaymentDetails())) << "GET"
                                                << "/Razorpaykey/getRazorpaykey" << "token" << QStringList() << 500
                                                << QByteArray("{}") << users;
        QTest::newRow("payment key: 404") << API_CALL(valueOf(api.getPaymentDetails())) << "GET"
                                          << "/Razorpaykey/getRazorpaykey" << "token" << QStringList() << 404
                                          << QByteArray("{}") << users;
        // The user id travels only in the path, as the single segment u%2F1, and is not among the
        // body's keys.
        QTest::newRow("profile saved") << API_CALL(valueOf(api.updateUserProfile(profile()))) << "PUT"
                                       << "/updateuser/u%2F1" << "token"
                                       << QStringList{"fullname", "date_of_birth", "preparing_for", "standerd_for",
                                                      "stateValue", "current_data", "phone", "email", "preparing_id"}
                                       << 200 << QByteArray(R"({"msg":"Profile updated"})") << "model";
        QTest::newRow("sign-out") << API_CALL(doneOf(api.signoutUser("Windows"))) << "POST" << "/user/logOutUser"
                                  << "token" << QStringList{"deviceType"} << 200 << QByteArray("{}") << "done";
        QTest::newRow("sign-out: 403") << API_CALL(doneOf(api.signoutUser("Windows"))) << "POST" << "/user/logOutUser"
                                       << "token" << QStringList{"deviceType"} << 403 << QByteArray("{}") << users;
        QTest::newRow("notifications cleared") << API_CALL(doneOf(api.clearNotification())) << "DELETE"
                                               << "/CleareNotification" << "token" << QStringList() << 200
                                               << QByteArray("{}") << "done";
    }
    void requests() {
        QFETCH(EndpointCall, call);
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QString, auth);
        QFETCH(QStringList, keys);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, outcome);
        world_->net().setFallback(Answer::json(status, body));
        // The call's result is turned into the outcome text, so one comparison covers models,
        // lists, JSON and failures.
        QCOMPARE(api_testing::runCall(call), outcome);
        // Exactly one request also means that an error status is not retried: the rows with a 500
        // would otherwise count more.
        QCOMPARE(world_->net().requests.size(), 1);
        QCOMPARE(QString::fromLatin1(world_->last().method), method);
        // Paths are compared while still percent-encoded, so the rows with %2F and %20 check the
        // escaping as well.
        QCOMPARE(api_testing::sentPath(world_->last()), path);
        // This holds for the GET and DELETE rows too, which have no body members.
        QCOMPARE(world_->last().headers.value("Content-Type"), QByteArray("application/json"));
        if (auth == QLatin1String("token"))
            QCOMPARE(world_->last().headers.value("Authorization"), QByteArray("tok-1"));
        else
            QVERIFY(!world_->last().headers.contains("Authorization"));
        QCOMPARE(api_testing::keysOf(world_->lastBody()), keys);
    }

    // Offline, the profile update waits in the queue under the user's key (a second edit
    // replaces the first) and the caller hears "queued".
    void profileUpdateQueued() {
        world_->net().setFallback(Answer::fail(Fault::Connection));
        ApiService::ProfileUpdate first = profile();
        first.fullname = QStringLiteral("Dr. A");
        auto model = attempt(ApiService().updateUserProfile(first));
        QVERIFY(model);
        // Queueing counts as success for the caller: the call returns a model whose msg is
        // "queued", with neither data nor err, so callers tell it from a saved profile by that
        // text.
        QCOMPARE(model->msg.value_or(QString()), QStringLiteral("queued"));
        QVERIFY(!model->data && !model->err);
        ApiService::ProfileUpdate second = profile();
        second.fullname = QStringLiteral("Dr. B");
        QVERIFY(attempt(ApiService().updateUserProfile(second)));
        const QList<OfflineQueueRow> rows = world_->queued();
        // Both edits build the same key from the user id, so the second takes the place of the
        // first and one row remains.
        QCOMPARE(rows.size(), 1);
        // The key uses the id as given, u/1, and not its escaped form from the URL.
        QCOMPARE(rows.first().idempotencyKey, QStringLiteral("profile_update:u/1"));
        QCOMPARE(rows.first().tag, QStringLiteral("profile_update"));
        QCOMPARE(rows.first().method, QStringLiteral("PUT"));
        // The row keeps the URL of the request that failed, and the check at the end compares its
        // body too, so sending the row later repeats the last edit as it was tried.
        QCOMPARE(rows.first().url, world_->last().url.toString());
        // The body is stored as optional JSON text and has to be parsed before it can be compared
        // member by member.
        const Json stored = json_kit::parse(rows.first().bodyJson.value_or(QString()).toUtf8());
        QCOMPARE(QString::fromStdString(stored["fullname"].get<std::string>()), QStringLiteral("Dr. B"));
        QVERIFY(stored == world_->lastBody());
    }

    // Replies that carry the sign-in token, and the payment key, reach the log masked or not at all.
    void secretsStayOutOfTheLog() {
        const QString token = QStringLiteral("tok-9f8e7d6c5b4a");
        const QString keyId = QStringLiteral("rzp_live_Zq81sEcReT");
        // One arg call fills both %1 places, so the token stands at the top level and again inside
        // data. Masking only the outer member would leave the nested one in the log.
        world_->net().on("POST", ApiWorld::path("/user/LoginWithOtp2"),
                         Answer::json(200, QStringLiteral(R"({"message":"ok","token":"%1","data":{"accessToken":"%1"}})")
                                               .arg(token)
                                               .toUtf8()));
        world_->net().on("POST", ApiWorld::path("/user/LoginWithRegisterOtp2"),
                         Answer::json(200, QStringLiteral(R"({"token":"%1"})").arg(token).toUtf8()));
        world_->net().on("GET", ApiWorld::path("/Razorpaykey/getRazorpaykey"),
                         Answer::json(200, QStringLiteral(R"({"key_id":"%1"})").arg(keyId).toUtf8()));
        // Lines are captured from here to the end of the test, so the three calls below and the
        // direct print are covered.
        LogCapture log;
        const auto signedIn = attempt(ApiService().verifyOtpPhone("9876500001", "4821", "d1", "PC", "Windows"));
        QVERIFY(signedIn);
        QCOMPARE(signedIn->token.value_or(QString()), token);  // the caller still gets it
        QVERIFY(attempt(ApiService().verifyOtpRegisterPhone("9876500001", "4821")));
        QVERIFY(attempt(ApiService().getPaymentDetails()));
        // A reply that is not JSON cannot be masked member by member: only its size is written.
        world_->net().on("POST", ApiWorld::path("/user/sendOtpMail"), Answer::json(200, "code=7731 token=tok-opaque-77"));
        QString failure;
        QVERIFY(!attempt(ApiService().sendOtpToForgotEmail("a@b.in"), &failure));
        QCOMPARE(failure, QStringLiteral("Decoding"));
        // The size is the body's length: 9 characters for the code, a space and 19 for the token
        // make 29.
        QVERIFY(log.mentions(QStringLiteral("response sendOtpToForgotEmail (29 bytes, not JSON)")));
        HttpReply reply;
        reply.statusCode = 200;
        reply.body = QStringLiteral(R"({"password":"s3cr3t!","otp":"4821","token":"%1"})").arg(token).toUtf8();
        // The printer is called directly with a reply holding a password and a one-time code,
        // which the scripted replies above do not contain.
        ApiService::printApiResponse(QStringLiteral("attempts"), reply);
        // These two checks come first because an empty log would pass the search for secrets below
        // without proving anything.
        QVERIFY(log.mentions(QStringLiteral("verifyOtpPhone")));  // the response line is written …
        QVERIFY(log.mentions(QStringLiteral("Status Code: 200")));
        // The code 4821 was also sent in both sign-in requests, so a request body written to the
        // log unmasked would be caught here, not only a reply.
        for (const QString& secret : {token, keyId, QStringLiteral("s3cr3t!"), QStringLiteral("4821"),
                                      QStringLiteral("7731"), QStringLiteral("tok-opaque-77")})
            QVERIFY2(!log.mentions(secret), qPrintable(secret + " reached the log"));  // … masked
    }
};

REGISTER_TEST(ApiAccountTest);
#include "api_account_test.moc"
