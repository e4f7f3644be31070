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
#include "tests/app/api/api_world.h"
#include "tests/support/test_registry.h"

using api_testing::ApiWorld;
using api_testing::attempt;
using testing_support::FakeTransport;
using Answer = FakeTransport::Answer;
using Fault = FakeTransport::Fault;

class ApiAccountTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ApiWorld> world_;

private slots:
    void init() {
        world_ = std::make_unique<ApiWorld>();
        world_->signIn();
    }
    void cleanup() { world_.reset(); }

    void phoneSignIn500_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("errCode");
        QTest::addColumn<QString>("error");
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
        QCOMPARE(m->err.has_value(), !errCode.isEmpty());
        QVERIFY(!world_->last().headers.contains("Authorization"));
        QVERIFY(world_->lastBody() == (Json{{"phone", "9876500001"}}));
    }

    void registrationBody() {
        world_->net().on("POST", ApiWorld::path("/user/register"), Answer::json(201, R"({"created":true})"));
        ApiService::Registration r;
        r.fullname = QStringLiteral("Dr. A");
        r.deviceKind = QStringLiteral("tab");
        QVERIFY(attempt(ApiService().registerWithPhoneUsers(r)));
        const Json body = world_->lastBody();
        QCOMPARE(api_testing::keysOf(body),
                 (QStringList{"fullname", "username", "preparing_for", "standerd_for", "state", "email", "date_of_birth",
                              "current_data", "deviceType", "deviceName", "deviceId", "deviceUniqueId"}));
        QCOMPARE(QString::fromStdString(body["standerd_for"].get<std::string>()), QString());
        QCOMPARE(QString::fromStdString(body["deviceType"].get<std::string>()), QStringLiteral("tab"));
        QVERIFY(body["deviceId"] == body["deviceUniqueId"]);
        r.deviceKind = QStringLiteral("desktop");
        r.standardId = QStringLiteral("s1");
        attempt(ApiService().registerWithPhoneUsers(r));
        QCOMPARE(QString::fromStdString(world_->lastBody()["deviceType"].get<std::string>()), QStringLiteral("Windows"));
        QCOMPARE(api_testing::keysOf(world_->lastBody()).last(), QStringLiteral("standerd_id"));
    }

    // The pre-check never fails and never blocks sign-in for more than 8 s.
    void checkRegistrationFailsOpen_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("requests");
        const QString open = QStringLiteral(R"({"registered":true,"deleted":false,"method":null})");
        QTest::newRow("nothing given") << Answer::json(200, "{}") << "" << open << 0;
        QTest::newRow("server answer") << Answer::json(200, R"({"registered":false,"deleted":false,"method":null})") << "a@b.c"
                                       << R"({"registered":false,"deleted":false,"method":null})" << 1;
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
        QVERIFY(map);
        QCOMPARE(QString::fromStdString(map->dump()), result);
        QCOMPARE(world_->net().requests.size(), requests);
        QVERIFY(world_->clock().nowMs() - start <= 8000);
    }

    void unauthorizedOpensLogin() {
        world_->net().setFallback(Answer::json(401, "{}"));
        int opened = 0;
        QString failure;
        QVERIFY(!attempt(ApiService().showUserDetails([&opened] { ++opened; }), &failure));
        QCOMPARE(failure, QStringLiteral("ApiFailure: User Not Found"));
        QVERIFY(!attempt(ApiService().showProgressDetails([&opened] { ++opened; }), &failure));
        QCOMPARE(opened, 2);
        world_->net().setFallback(Answer::json(500, R"({"fullname":"x"})"));
        QVERIFY(attempt(ApiService().showUserDetails({})));
    }

    void restoreWrapsFailures() {
        world_->signOut();
        world_->net().setFallback(Answer::json(404, "{}"));
        QString failure;
        QVERIFY(!attempt(ApiService().restoreUserAccount("a@b.c", ""), &failure));
        QCOMPARE(failure, QStringLiteral("ApiFailure: Failed to restore user: Exception: Failed to restore user"));
        QCOMPARE(world_->last().headers.value("Authorization"), QByteArray());
    }

    void verifyUpdateStatus() {
        world_->net().setFallback(Answer::json(400, R"({"message":"Invalid OTP"})"));
        auto map = attempt(ApiService().verifyUpdateUser("9876500001", "phone", "1111"));
        QVERIFY(map && (*map)["status"] == Json(false));
        QCOMPARE(api_testing::keysOf(world_->lastBody()), (QStringList{"phone", "userOTP"}));
        world_->net().setFallback(Answer::json(200, R"({"message":"ok"})"));
        map = attempt(ApiService().verifyUpdateUser("a@b.c", "email", "1111"));
        QVERIFY(map && (*map)["status"] == Json(true));
        QCOMPARE(api_testing::keysOf(world_->lastBody()).first(), QStringLiteral("email"));
    }

    void signOutAndClear() {
        world_->signOut();
        QVERIFY(attempt(ApiService().signoutUser("Windows")));
        QVERIFY(world_->net().requests.isEmpty());
        world_->signIn();
        world_->net().setFallback(Answer::json(500, "{}"));
        QVERIFY(attempt(ApiService().signoutUser("Windows")));
        QString failure;
        QVERIFY2(!attempt(ApiService().clearNotification(), &failure), "a 500 did not clear the notifications");
        QCOMPARE(world_->last().method, QByteArray("DELETE"));
    }

    void settingsReachTheCache() {
        world_->net().setFallback(Answer::json(200, R"({"support_phone":"+91 80 1234 5678"})"));
        QVERIFY(attempt(ApiService().getSettingsData()));
        QVERIFY(!world_->last().headers.contains("Authorization"));
        QCOMPARE(QString::fromStdString(AppSettingsCache::instance().value()["support_phone"].get<std::string>()),
                 QStringLiteral("+91 80 1234 5678"));
        world_->net().setFallback(Answer::json(500, R"({"support_phone":"stale"})"));
        QVERIFY(attempt(ApiService().getSettingsData()));
        QCOMPARE(QString::fromStdString(AppSettingsCache::instance().value()["support_phone"].get<std::string>()),
                 QStringLiteral("+91 80 1234 5678"));
    }

    void declarationNeedsToken() {
        world_->signOut();
        QString failure;
        QVERIFY(!attempt(ApiService().getDeclaration(), &failure));
        QCOMPARE(failure, QStringLiteral("MissingToken"));
        world_->net().setFallback(Answer::json(404, "[]"));
        QVERIFY(!attempt(ApiService().getStanderdByPreparing("p/1"), &failure));
        QCOMPARE(failure, QStringLiteral("ApiFailure: Failed to fetch standards by preparing id"));
        QCOMPARE(world_->last().url.path(QUrl::FullyEncoded), ApiWorld::path("/getStanderdByPreparingId/p%2F1"));
    }
};

REGISTER_TEST(ApiAccountTest);
#include "api_account_test.moc"
