#include <QTest>

#include "app/modules/auth/store/signup_store.h"
#include "app/services/storage/preferences.h"
#include "app/services/storage/secure_token_store.h"
#include "tests/app/modules/auth/store/auth_store_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using auth_testing::AuthStoreWorld;
using testing_support::awaitTask;
using Answer = testing_support::FakeTransport::Answer;

namespace {
QString describeSignupError(const std::optional<ErrorMessageModel>& m) {
    if (!m) return QStringLiteral("none");
    QStringList parts;
    if (m->error) parts << QStringLiteral("error=") + *m->error;
    if (m->message) parts << QStringLiteral("message=") + *m->message;
    return parts.join(QLatin1Char(' '));
}
}  // namespace

// The registration store over the fake transport: how the code sends, the code check and the
// account creation are read for the screens, and the catalogues.
class SignupStoreTest : public QObject {
    Q_OBJECT
    std::unique_ptr<AuthStoreWorld> world_;
    std::unique_ptr<SignupStore> store_;
    static QString p(const char* path) { return AuthStoreWorld::path(QString::fromLatin1(path)); }

private slots:
    void init() {
        world_ = std::make_unique<AuthStoreWorld>();
        store_ = std::make_unique<SignupStore>();
    }
    void cleanup() {
        store_.reset();
        world_.reset();
    }

    void phoneSendIsRead_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("published");
        QTest::newRow("sent") << 200 << QByteArray(R"({"success":true,"message":"OTP sent","error":"x"})") << "message=OTP sent";
        QTest::newRow("refused") << 500 << QByteArray(R"({"success":false,"error":"This number is already registered."})")
                                 << "error=This number is already registered.";
        QTest::newRow("deleted, default message") << 500 << QByteArray(R"({"code":"ERROR_REGISTER_User","params":{}})")
                                                  << "error=ERROR_REGISTER_User message=User previously deleted.";
        QTest::newRow("deleted code without params") << 500 << QByteArray(R"({"code":"ERROR_REGISTER_User","error":"Gone"})") << "error=Gone";
        QTest::newRow("nothing to read keeps the earlier record") << 200 << QByteArray(R"({"success":true})") << "message=earlier";
    }
    void phoneSendIsRead() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, published);
        world_->net().on("POST", p("/sendRegisterWhatsappOtp"), {Answer::json(200, R"({"message":"earlier"})"), Answer::json(status, body)});
        awaitTask(store_->onSendOtpToPhone("9000000001", "a@b.in"));
        awaitTask(store_->onSendOtpToPhone("9000000001", "a@b.in"));
        QCOMPARE(describeSignupError(store_->errorMessageOtp2()), published);
    }

    // The check keeps only its verdict: never the token.
    void codeCheckKeepsTheVerdictOnly() {
        world_->net().on("POST", p("/user/LoginWithRegisterOtp2"),
                         {Answer::json(200, R"({"message":"OTP verified","token":"t-9"})"), Answer::json(400, R"({"code":"INVALID_OTP","error":"Invalid OTP"})")});
        QVERIFY(awaitTask(store_->onVerifyOtpToPhone("9000000001", "1234")));
        QCOMPARE(store_->registerWithEmail2()->message, QStringLiteral("OTP verified"));
        QVERIFY(!store_->registerWithEmail2()->token);
        QVERIFY(awaitTask(store_->onVerifyOtpToPhone("9000000001", "0000")));
        QVERIFY(!store_->registerWithEmail2()->message);
        QCOMPARE(store_->registerWithEmail2()->error, QStringLiteral("Invalid OTP"));
    }

    void creationIsRead_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("token");
        QTest::addColumn<QString>("error");
        QTest::newRow("created") << 201 << QByteArray(R"({"created":true,"data":{"token":"t-1","user":{}}})") << true << "";
        QTest::newRow("duplicate (number code)") << 500 << QByteArray(R"({"created":null,"err":{"code":11000,"message":"dup key"}})") << false
                                                 << "Email already registered.";
        QTest::newRow("text code is not the duplicate") << 500 << QByteArray(R"({"err":{"code":"11000","message":"dup key"}})") << false << "dup key";
        QTest::newRow("refusal without a message") << 500 << QByteArray(R"({"err":{"code":"X"}})") << false << "";
    }
    void creationIsRead() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, token);
        QFETCH(QString, error);
        world_->net().on("POST", p("/user/register"), Answer::json(status, body));
        RegistrationData data;
        data.fullName = QStringLiteral("A B");
        data.standards = {QStringLiteral("NEET SS 2026"), QStringLiteral("ignored")};
        data.preparingId = QStringLiteral("prep-ss");
        QVERIFY(awaitTask(store_->onRegisterWithPhoneApiCall(data, QStringLiteral("9000000001"), QStringLiteral("tab"))));
        QCOMPARE(store_->createdToken().has_value(), token);
        QCOMPARE(store_->errorMessage(), error);
        const Json sent = json_kit::parse(world_->net().requests.last().body);
        QVERIFY(sent["standerd_for"] == Json("NEET SS 2026"));
        QVERIFY(sent["username"] == Json("9000000001"));
        QVERIFY(sent["deviceType"] == Json("tab"));
        QVERIFY(sent["preparing_id"] == Json("prep-ss"));
        QVERIFY(!sent.contains("standerd_id"));
    }

    // A failed request and the offline case: the lists and records stay, and the actions say so.
    void failuresAndOffline() {
        world_->net().on("GET", p("/preparing/getpreparing"), {Answer::json(200, R"([{"_id":"g1","preparing_for":"SS"}])"), Answer::json(503, "{}")});
        QVERIFY(awaitTask(store_->onGetPreparingExams()));
        QCOMPARE(store_->preparingexams().size(), 1);
        QVERIFY(!awaitTask(store_->onGetPreparingExams()));
        QCOMPARE(store_->preparingexams().size(), 0);  // a failed load empties the list
        world_->connectivity = {QStringLiteral("none")};
        const int sent = world_->net().requests.size();
        QVERIFY(!awaitTask(store_->onSendOtpToPhone("9000000001", "a@b.in")));
        QVERIFY(!awaitTask(store_->onRestoreUser("9000000001")));
        QCOMPARE(world_->net().requests.size(), sent);
        QVERIFY(!store_->isLoading());
    }

    // Two groups asked for in quick succession: the exams of the last one stay.
    void lastGroupsExamsWin() {
        world_->clock().setAutoAdvance(false);
        world_->net().on("GET", p("/getStanderdByPreparingId/g1"), Answer::json(200, R"([{"_id":"e1","standerd_for":"Old","preparing_id":"g1"}])").after(3000));
        world_->net().on("GET", p("/getStanderdByPreparingId/g2"), Answer::json(200, R"([{"_id":"e2","standerd_for":"New","preparing_id":"g2"}])").after(100));
        auto first = store_->onGetStandardsByPreparingId(QStringLiteral("g1"));
        QTRY_COMPARE(world_->net().requests.size(), 1);
        auto second = store_->onGetStandardsByPreparingId(QStringLiteral("g2"));
        QTRY_COMPARE(world_->net().requests.size(), 2);
        world_->clock().setAutoAdvance(true);
        QVERIFY(awaitTask(std::move(second)));
        QVERIFY(!awaitTask(std::move(first)));
        QCOMPARE(store_->standardList().first().standerdFor, QStringLiteral("New"));
    }

    // Signing out (the token goes) leaves no creation reply, and so no session token, for the
    // next student; the exam groups stay.
    void signOutForgetsTheCreation() {
        world_->net().on("POST", p("/user/register"), Answer::json(201, R"({"created":true,"data":{"token":"t-new","user":{}}})"));
        world_->net().on("GET", p("/preparing/getpreparing"), Answer::json(200, R"([{"_id":"g1","preparing_for":"SS"}])"));
        QVERIFY(awaitTask(store_->onGetPreparingExams()));
        QVERIFY(awaitTask(store_->onRegisterWithPhoneApiCall(RegistrationData{}, QStringLiteral("9000000001"), QString())));
        QVERIFY(store_->createdToken().has_value());
        Preferences::instance().setString(QStringLiteral("token"), *store_->createdToken());
        awaitTask(SecureTokenStore::instance().clearAll());
        QVERIFY(!store_->createdToken().has_value());
        QVERIFY(!store_->signupWithPhone().has_value());
        QCOMPARE(store_->preparingexams().size(), 1);
    }
};

REGISTER_TEST(SignupStoreTest);
#include "signup_store_test.moc"
