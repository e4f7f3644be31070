/*
 * Runs push registration, push category parsing and the notification switches in a fresh world per
 * test. The setup stores a sign-in and a push token in the shared preferences, the service reads
 * them from there, and its requests end in the fake transport, where the tests count them and read
 * their bodies. Log lines tell apart outcomes that return the same value.
 */
#include <QScopeGuard>
#include <QTest>

#include "app/services/engagement/analytics_service.h"

#include "app/services/notifications/fcm_token_sync_service.h"
#include "app/services/notifications/notification_category.h"
#include "app/services/notifications/notification_prefs.h"
#include "app/services/storage/preferences.h"
#include "tests/app/platform_services/platform_world.h"
#include "tests/app/storage_services/log_capture.h"
#include "tests/support/test_registry.h"

using platform_testing::PlatformWorld;
using storage_services_testing::LogCapture;
using testing_support::awaitTask;
using Answer = testing_support::FakeTransport::Answer;

// The push token's registration (when it is sent, what a refusal leaves behind) and the
// reading of a push's category.
class PushRegistrationTest : public QObject {
    Q_OBJECT
    std::unique_ptr<PlatformWorld> world_;
    static QString reg() { return PlatformWorld::path(QStringLiteral("/user/device/register")); }
    // Device id and app version are fixed here, which lets a test compare the whole request body
    // as text.
    static std::unique_ptr<FcmTokenSyncService> service() {
        return std::make_unique<FcmTokenSyncService>(PlatformHttp(), FcmTokenSyncService::Sources{[] { return QStringLiteral("dev-1"); }, [] { return QStringLiteral("26.0.0"); }});
    }

private slots:
    // Qt Test runs this before every test function and every data row, so a sign-out or a changed
    // switch in one row does not reach the next.
    void init() {
        world_ = std::make_unique<PlatformWorld>();
        world_->signIn(QStringLiteral("jwt-a"));
        Preferences::instance().setString(QLatin1String(FcmTokenSyncService::kPushTokenKey), QStringLiteral("push-abc"));
    }
    // The world must be gone before the next setup. Assigning over a live one would build the new
    // world first and then run the old destructor, which would clear the clock source and folder
    // path the new one had just set.
    void cleanup() { world_.reset(); }

    // Two callers while the first registration waits share one request and its answer; an
    // unchanged state sends nothing; a new sign-in registers again.
    void oneRegistrationPerChange() {
        // The delayed answer keeps the first registration pending while the second caller arrives.
        world_->net().on("POST", reg(), Answer::json(200, "{}").after(50));
        auto s = service();
        auto a = s->sync();
        // Both calls start before either is awaited. Awaiting the first one here would turn the
        // second into the unchanged-state case tested further down.
        auto b = s->sync();
        QVERIFY(awaitTask(std::move(a)));
        QVERIFY(awaitTask(std::move(b)));
        QCOMPARE(world_->net().count("POST", reg()), 1);
        const Json body = PlatformWorld::bodyOf(world_->net().requests.last());
        QCOMPARE(QString::fromStdString(body.dump()), QStringLiteral(R"({"device_id":"dev-1","fcm_token":"push-abc","platform":"windows","app_version":"26.0.0"})"));
        {
            // A skipped sync also answers true, so the captured line is what shows that this call
            // took the skip path.
            const LogCapture log(QStringLiteral("FcmTokenSyncService: state unchanged, skipping POST."));
            QVERIFY(awaitTask(s->sync()));
            QCOMPARE(log.lines().size(), 1);
        }
        QCOMPARE(world_->net().count("POST", reg()), 1);
        // Only the token differs: the user id is again the default u1 and the push token is
        // untouched. A changed sign-in token is therefore enough to cause a second request.
        world_->signIn(QStringLiteral("jwt-b"));
        QVERIFY(awaitTask(s->sync()));
        QCOMPARE(world_->net().count("POST", reg()), 2);
    }

    // A refused registration answers false, logs the status and the body, and keeps the old
    // state, so the next call asks again; only the accepted one leaves a line in the crash log.
    void aRefusalIsLoggedAndRetried() {
        // The answers are used in order: the first sync gets the 500, the second the 201.
        world_->net().on("POST", reg(), QList<Answer>{Answer::json(500, R"({"message":"down"})"), Answer::json(201, "{}")});
        QStringList crashLines;
        AnalyticsService::Client client;
        client.crashLog = [&crashLines](const QString& line) { crashLines << line; };
        AnalyticsService::setClient(client);
        // The client's callback holds a reference to a local list, so it must be removed before
        // that list dies. A failed check returns from the function early, which a plain call at
        // the end would miss; the guard runs on that path too.
        const auto restore = qScopeGuard([] { AnalyticsService::setClient({}); });
        auto s = service();
        {
            const LogCapture log(QStringLiteral("FcmTokenSyncService POST failed: "));
            QVERIFY(!awaitTask(s->sync()));
            QCOMPARE(log.lines(), QStringList{QStringLiteral(R"(FcmTokenSyncService POST failed: 500 {"message":"down"})")});
        }
        // No state is stored after a refusal. With one stored, the retry below could be taken for
        // an unchanged state and skipped.
        QVERIFY(!Preferences::instance().contains(QLatin1String(FcmTokenSyncService::kStateKey)));
        QVERIFY(crashLines.isEmpty());
        QVERIFY(awaitTask(s->sync()));
        QCOMPARE(world_->net().count("POST", reg()), 2);
        QCOMPARE(crashLines, QStringList{QStringLiteral("FCM token registered (status=201)")});
    }

    void whatIsMissingSkipsTheRegistration_data() {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("pushToken");
        QTest::addColumn<QString>("line");
        // Each row lacks exactly one thing: this one keeps a push token, the next keeps the
        // sign-in. The expected log line then shows which check stopped the sync.
        QTest::newRow("no sign-in") << false << "push-abc" << "FcmTokenSyncService: no JWT yet, skipping sync.";
        QTest::newRow("no push token") << true << "" << "FcmTokenSyncService: no FCM token yet.";
    }
    void whatIsMissingSkipsTheRegistration() {
        QFETCH(bool, signedIn);
        QFETCH(QString, pushToken);
        QFETCH(QString, line);
        if (!signedIn) world_->signOut();
        // The setup has already stored a token, so the second row overwrites it with an empty
        // string. The key stays present, and an empty value has to count as no token.
        Preferences::instance().setString(QLatin1String(FcmTokenSyncService::kPushTokenKey), pushToken);
        const LogCapture log(line);
        QVERIFY(!awaitTask(service()->sync()));
        QCOMPARE(log.lines().size(), 1);
        QCOMPARE(world_->net().count("POST", reg()), 0);
    }

    void aPushsCategory_data() {
        QTest::addColumn<QByteArray>("data");
        // Categories travel as int, so each row casts its enum value to match the declared column
        // type.
        QTest::addColumn<int>("category");
        QTest::newRow("daily review") << QByteArray(R"({"category":"daily_review"})") << int(NotificationCategory::dailyReview);
        // Mixed case on purpose: matching ignores case, as the upper-case rows below also show.
        QTest::newRow("streak risk") << QByteArray(R"({"category":"Streak_Risk"})") << int(NotificationCategory::streakRisk);
        QTest::newRow("live class") << QByteArray(R"({"category":"live_class"})") << int(NotificationCategory::liveClass);
        QTest::newRow("new content") << QByteArray(R"({"category":"new_content"})") << int(NotificationCategory::newContent);
        QTest::newRow("doubt reply") << QByteArray(R"({"category":"doubt_reply"})") << int(NotificationCategory::doubtReply);
        QTest::newRow("billing") << QByteArray(R"({"category":"BILLING"})") << int(NotificationCategory::billing);
        // Four order-related names, from here to the shipment update, map to the one shipment
        // category and so share a single switch.
        QTest::newRow("new order") << QByteArray(R"({"category":"new_order"})") << int(NotificationCategory::shipment);
        QTest::newRow("out for delivery") << QByteArray(R"({"category":"out_for_delivery"})") << int(NotificationCategory::shipment);
        QTest::newRow("delivered") << QByteArray(R"({"category":"DELIVERED"})") << int(NotificationCategory::shipment);
        QTest::newRow("shipment update") << QByteArray(R"({"category":"shipment_update"})") << int(NotificationCategory::shipment);
        // The category's own name is not one of the accepted values, so it falls back to the
        // category that is always shown, just as a push without a category does.
        QTest::newRow("shipment itself") << QByteArray(R"({"category":"shipment"})") << int(NotificationCategory::alwaysShow);
        QTest::newRow("none") << QByteArray(R"({"title":"x"})") << int(NotificationCategory::alwaysShow);
    }
    void aPushsCategory() {
        QFETCH(QByteArray, data);
        QFETCH(int, category);
        QCOMPARE(int(notification_category::fromData(json_kit::parse(data))), category);
    }

    // Each switch is read from its own key; an absent key keeps the category on.
    void eachSwitchReadsItsKey_data() {
        QTest::addColumn<int>("category");
        QTest::addColumn<QString>("key");
        QTest::newRow("daily review") << int(NotificationCategory::dailyReview) << "notif_daily_review_v1";
        QTest::newRow("streak risk") << int(NotificationCategory::streakRisk) << "notif_streak_risk_v1";
        // This key does not follow the notif_ prefix of the other rows, so keys cannot be built
        // from a category's name.
        QTest::newRow("live class") << int(NotificationCategory::liveClass) << "live_class_reminders_enabled_v1";
        QTest::newRow("new content") << int(NotificationCategory::newContent) << "notif_new_content_v1";
        QTest::newRow("doubt reply") << int(NotificationCategory::doubtReply) << "notif_doubt_replies_v1";
        QTest::newRow("billing") << int(NotificationCategory::billing) << "notif_billing_v1";
        QTest::newRow("shipment") << int(NotificationCategory::shipment) << "notif_shipment_v1";
    }
    void eachSwitchReadsItsKey() {
        QFETCH(int, category);
        QFETCH(QString, key);
        {
            // Checked before the key is written, while the preferences are still those of a fresh
            // world. It also shows that the later refusal comes from the stored false and not from
            // the default.
            NotificationPrefs untouched{PlatformHttp()};
            QVERIFY(untouched.shouldShow(NotificationCategory(category)));
        }
        Preferences::instance().setBool(key, false);
        // A second instance is built after the write, so the result does not depend on whether an
        // existing one notices changed preferences.
        NotificationPrefs prefs{PlatformHttp()};
        QVERIFY(!prefs.shouldShow(NotificationCategory(category)));
        // Turning one switch off must leave the always-shown category visible, whichever row is
        // running.
        QVERIFY(prefs.shouldShow(NotificationCategory::alwaysShow));
    }
};

REGISTER_TEST(PushRegistrationTest);
#include "push_registration_test.moc"
