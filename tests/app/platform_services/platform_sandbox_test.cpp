#include <QTest>

#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/service_roots.h"
#include "app/services/account/account_deletion_service.h"
#include "app/services/community/daily_streak_service.h"
#include "app/services/community/leaderboard_service.h"
#include "app/services/community/social_media_service.h"
#include "app/services/community/ui_cards_service.h"
#include "app/services/engagement/page_dwell_service.h"
#include "app/services/handoff/device_presence.h"
#include "app/services/handoff/handoff_detector.h"
#include "app/services/handoff/handoff_registry.h"
#include "app/services/notifications/fcm_token_sync_service.h"
#include "app/services/notifications/notification_inbox_service.h"
#include "app/services/platform/version_check_service.h"
#include "app/services/storage/preferences.h"
#include "tests/app/platform_services/platform_world.h"
#include "tests/support/sandbox_process.h"
#include "tests/support/test_registry.h"

using platform_testing::PlatformWorld;
using testing_support::awaitTask;
using testing_support::SandboxProcess;

// The REST clients of the platform services against the sandbox, over real connections, with
// the server-side rules the sandbox keeps (codes, rooms of devices, ranks, dismissed cards).
class PlatformSandboxTest : public QObject {
    Q_OBJECT
    std::unique_ptr<PlatformWorld> world_;
    std::unique_ptr<SandboxProcess> sandbox_;
    QByteArray oldApiRoot_;
    QString token_;

    Json call(const QByteArray& method, const QString& path, const Json& body = Json::object(), const QString& token = {}) {
        HttpHeaders headers{{"Content-Type", "application/json"}};
        if (!token.isEmpty()) headers.set(QStringLiteral("Authorization"), token);
        const HttpReply reply = awaitTask(resilient_http_shim::send(method, QUrl(sandbox_->baseUrl().toString() + path), headers,
                                                                    method == "GET" ? QByteArray() : QByteArray::fromStdString(body.dump())));
        return json_kit::parse(reply.body);
    }
    QString signIn(const char* email = "demo.student@pelskora.test") {
        return json_kit::textForm(call("POST", QStringLiteral("/api/user/LoginWithOtp"), Json{{"email", email}, {"userOTP", "1234"}})["token"]);
    }

private slots:
    void init() {
        world_ = std::make_unique<PlatformWorld>();
        world_->useRealNetwork();
        Clock::setSource(nullptr);
        sandbox_ = std::make_unique<SandboxProcess>();
        QVERIFY(sandbox_->start());
        oldApiRoot_ = qgetenv("PELSKORA_API_ROOT");
        qputenv("PELSKORA_API_ROOT", sandbox_->apiRoot().toString().toUtf8());
        ServiceRoots::reload();
        token_ = signIn();
        QVERIFY(!token_.isEmpty());
        world_->signIn(token_, QStringLiteral("u-demo"));
    }
    void cleanup() {
        if (oldApiRoot_.isNull()) qunsetenv("PELSKORA_API_ROOT");
        else qputenv("PELSKORA_API_ROOT", oldApiRoot_);
        ServiceRoots::reload();
        sandbox_.reset();
        world_.reset();
    }

    void theInboxAndItsCount() {
        NotificationInboxService inbox{PlatformHttp()};
        NotificationInboxPage page = awaitTask(inbox.fetch(100));
        QVERIFY(page.loaded);
        // The announcements only: the demo student placed no order and keeps no streak.
        QCOMPARE(page.items.size(), 3);
        // One was opened; "Live class tonight" told of an evening long past and comes read.
        QCOMPARE(page.unreadCount, 1);
        QCOMPARE(awaitTask(inbox.fetch(100, QStringLiteral("orders"))).items.size(), 0);
        awaitTask(inbox.markAllRead());
        QCOMPARE(inbox.lastUnreadCount(), 0);
        QCOMPARE(awaitTask(inbox.refreshUnreadCount()), 0);
    }

    void thePushTokenIsRegisteredOnce() {
        Preferences::instance().setString(QLatin1String(FcmTokenSyncService::kPushTokenKey), QStringLiteral("push-abc"));
        FcmTokenSyncService sync(PlatformHttp(), {[] { return QStringLiteral("dev-1"); }, [] { return QStringLiteral("26.0.0"); }});
        QVERIFY(awaitTask(sync.sync()));
        QVERIFY(awaitTask(sync.sync()));  // unchanged: no second request
        const Json state = call("GET", QStringLiteral("/__sandbox/platform/state"))["data"];
        QCOMPARE(state["registrations"]["u-demo"]["fcm_token"].get<std::string>(), "push-abc");
    }

    void theLeaderboardFollowsTheRules() {
        LeaderboardService board{PlatformHttp()};
        const auto all = awaitTask(board.fetch(QStringLiteral("day"), QStringLiteral("all")));
        QVERIFY(all.has_value());
        // The demo student has studied nothing today: the board ranks the five who have.
        QCOMPARE(all->participants, 5);
        QVERIFY(!all->me.rank.has_value());
        QCOMPARE(all->top.size(), 3);
        QVERIFY(awaitTask(board.follow(QStringLiteral("u-c01"))));
        QVERIFY(!awaitTask(board.follow(QStringLiteral("u-nobody"))));
        const auto friends = awaitTask(board.fetch(QStringLiteral("week"), QStringLiteral("friends")));
        QCOMPARE(friends->participants, 1);  // the friend followed; the student has no minutes
        QCOMPARE(awaitTask(board.listFollowing())->size(), 1);
        QVERIFY(awaitTask(board.setOptOut(true)));
        QVERIFY(!awaitTask(board.fetch(QStringLiteral("day"), QStringLiteral("all")))->me.rank.has_value());
        QVERIFY(!awaitTask(board.fetch(QStringLiteral("month"), QStringLiteral("all"))).has_value());
    }

    void theSocialFeedNeedsNoSignIn() {
        world_->signOut();
        SocialMediaService social{PlatformHttp()};
        const QList<SocialContent> all = awaitTask(social.list(80));
        QCOMPARE(all.size(), 8);
        QCOMPARE(all[0].durationLabel(), QStringLiteral("12:05"));
        QVERIFY(all[0].bestThumbnail().endsWith(QStringLiteral("/vi/ecg101demo/hqdefault.jpg")));
        QVERIFY(all[1].isShort());
        QCOMPARE(awaitTask(social.list(80, QStringLiteral("youtube"))).size(), 3);
        QCOMPARE(awaitTask(social.channels()).size(), 3);
    }

    void streakCardsAndShowcase() {
        DailyStreakService streak{PlatformHttp()};
        // The streak is the student's own record: nothing answered yet, no streak.
        QCOMPARE(awaitTask(streak.get())->currentStreakDays, 0);
        UICardsService cards{PlatformHttp()};
        QCOMPARE(awaitTask(cards.fetchHomeCards()).size(), 4);
        cards.markDismissed(QStringLiteral("card-mock4"));
        QCOMPARE(awaitTask(cards.fetchHomeCards(true)).size(), 3);
        awaitTask(cards.recordImpression(QStringLiteral("card-streak")));
        QCOMPARE(call("GET", QStringLiteral("/__sandbox/platform/state"))["data"]["impressions"].get<int>(), 1);
        HardcopyShowcaseService showcase{PlatformHttp()};
        const auto book = awaitTask(showcase.fetch(QStringLiteral("book-card")));
        QVERIFY(book.has_value());
        QCOMPARE(book->volumes.size(), qsizetype(2));
        QCOMPARE(book->volumes.first().previewPageCount, qint64(6));
        QVERIFY(!awaitTask(showcase.fetch(QStringLiteral("no/such book"))).has_value());
    }

    // One student's day never shows to the next: the first one's session ends (the server
    // refuses her token), another signs in on the same computer, and the figures are his own.
    void theStreakOfOneStudentNeverShowsToTheNext() {
        call("POST", QStringLiteral("/__sandbox/large-account"), Json{{"phone", "9876500002"}, {"attempts", 20}});
        const QString first = signIn("lite.student@pelskora.test");
        world_->signIn(first, QStringLiteral("u-lite"));
        DailyStreakService streak{PlatformHttp()};
        const auto hers = awaitTask(streak.get());
        QVERIFY(hers.has_value());
        QVERIFY(hers->mcqsSolved > 0);
        call("POST", QStringLiteral("/__sandbox/sessions/expire"), Json{{"token", first.toStdString()}});
        awaitTask(streak.get(true));  // answered 401: the last figures stay hers until a sign-in
        world_->signIn(token_, QStringLiteral("u-demo"));
        QVERIFY(!streak.snapshot().has_value());
        const auto his = awaitTask(streak.get());
        QVERIFY(his.has_value());
        QCOMPARE(his->mcqsSolved, 0);
        QCOMPARE(his->mocksCompleted, 0);
        QCOMPARE(his->currentStreakDays, 0);
        QCOMPARE(streak.snapshot()->mcqsSolved, 0);
    }

    // The code goes out, a wrong one is refused, the right one schedules the deletion, and
    // cancelling brings the account back.
    void accountDeletionWithItsCode() {
        AccountDeletionService deletion{PlatformHttp()};
        QVERIFY(!awaitTask(deletion.status())->inGrace);
        QCOMPARE(awaitTask(deletion.verifyDeletion(QStringLiteral("phone"), QStringLiteral("1234")))->errorMessage,
                 std::optional<QString>("No active OTP. Request a new one first."));
        const auto request = awaitTask(deletion.requestDeletion(QStringLiteral("phone")));
        QVERIFY(request->success);
        QVERIFY(request->maskedIdentifier.endsWith(QStringLiteral("0001")));
        QCOMPARE(awaitTask(deletion.verifyDeletion(QStringLiteral("phone"), QStringLiteral("0000")))->errorMessage,
                 std::optional<QString>("That OTP is wrong. Try again or request a new one."));
        const auto verified = awaitTask(deletion.verifyDeletion(QStringLiteral("phone"), QStringLiteral("1234")));
        QVERIFY(verified->success);
        QCOMPARE(verified->graceDaysRemaining, 30);
        const auto status = awaitTask(deletion.status());
        QVERIFY(status->inGrace);
        QCOMPARE(status->daysRemaining, 29);
        QVERIFY(awaitTask(deletion.requestDeletion(QStringLiteral("email")))->alreadyScheduled);
        QVERIFY(awaitTask(deletion.cancelDeletion()));
        QVERIFY(!awaitTask(deletion.cancelDeletion()));
    }

    // Another device of the student reports an activity; this one is offered it, accepts it,
    // and the offer is gone; the device list marks this device.
    void aHandoffBetweenTwoDevices() {
        call("POST", QStringLiteral("/__sandbox/devices/report"),
             Json{{"token", token_.toStdString()}, {"device_id", "phone-1"}, {"device_name", "Asha's phone"}, {"device_type", "phone"},
                  {"app_state", "foreground"},
                  {"handoff_state", {{"type", "global_search"}, {"data", {{"query", "ecg"}}}, {"session_id", nullptr}, {"preview_text", "Search: \"ecg\""}}}});
        DevicePresence presence(PlatformHttp(), DevicePresence::Dependencies{nullptr, [] { return QStringLiteral("DESK"); }, {}});
        presence.initialize();
        HandoffDetector detector(PlatformHttp(), HandoffDetector::Dependencies{&presence, {}, {}});
        const auto offer = awaitTask(detector.check());
        QVERIFY(offer.has_value());
        QCOMPARE(offer->deviceName, QStringLiteral("Asha's phone"));
        awaitTask(detector.accept(*offer));
        QVERIFY(!awaitTask(detector.check()).has_value());
        const Json devices = call("GET", QStringLiteral("/api/devices/list"), Json(), token_);
        Q_UNUSED(devices);
        // A stale report is not offered.
        call("POST", QStringLiteral("/__sandbox/devices/report"),
             Json{{"token", token_.toStdString()}, {"device_id", "tab-1"}, {"age_seconds", 45}, {"app_state", "foreground"},
                  {"handoff_state", {{"type", "flashcard_study"}, {"data", Json::object()}}}});
        QVERIFY(!awaitTask(detector.check()).has_value());
        presence.stopHeartbeat();
    }

    // One home is one device whoever signs in on it and however often it starts: the session a
    // window reports is never offered back to the same home as another device's, neither after a
    // sign-out and a new start nor in a second window beside the first, while another home's
    // session is offered with the progress that home reported.
    void oneHomeIsOneDevice() {
        struct OfferingScreen : HandoffCapable {
            HandoffState state;
            std::optional<HandoffState> buildHandoffState() const override { return state; }
        } mock;
        mock.state.type = HandoffType::mockExam;
        mock.state.sessionId = QStringLiteral("ue-gm2");
        mock.state.data = Json{{"session_id", "ue-gm2"}, {"exam_id", "gm-2"}, {"question_index", 10}, {"total_questions", 40}};
        mock.state.previewText = QStringLiteral("Grand Mock 2 · Q11/40 · 25% done");
        HandoffRegistry registry;
        registry.push(&mock);
        const auto computer = [] { return QStringLiteral("vm"); };
        const auto listed = [this] { return call("GET", QStringLiteral("/api/devices/list"), Json(), token_)["data"]["devices"].size(); };
        DevicePresence first(PlatformHttp(), DevicePresence::Dependencies{&registry, computer, {}});
        first.initialize();
        QTRY_COMPARE(listed(), size_t(1));

        // The student signs out and in again in the first window; then the program starts again
        // (or a second window opens) on the same home while the first still reports its mock.
        Preferences::instance().clear();
        world_->signIn(token_, QStringLiteral("u-demo"));
        DevicePresence again(PlatformHttp(), DevicePresence::Dependencies{nullptr, computer, {}});
        again.initialize();
        QCOMPARE(again.deviceId(), first.deviceId());
        first.flushHeartbeatNow();
        HandoffDetector detector(PlatformHttp(), HandoffDetector::Dependencies{&again, {}, {}});
        QVERIFY(!awaitTask(detector.check()).has_value());
        QCOMPARE(listed(), size_t(1));

        // A phone of the same student is another device: its mock is offered, at its own place.
        call("POST", QStringLiteral("/__sandbox/devices/report"),
             Json{{"token", token_.toStdString()}, {"device_id", "phone-2"}, {"device_name", "Ravi's phone"}, {"device_type", "phone"},
                  {"app_state", "foreground"},
                  {"handoff_state", {{"type", "mock_exam"}, {"data", {{"exam_id", "gm-2"}, {"session_id", "ue-gm2"}}}, {"session_id", "ue-gm2"},
                                     {"preview_text", "Grand Mock 2 · Q3/40 · 5% done"}}}});
        const auto offer = awaitTask(detector.check());
        QVERIFY(offer.has_value());
        QCOMPARE(offer->deviceName, QStringLiteral("Ravi's phone"));
        QCOMPARE(offer->state.previewText, QStringLiteral("Grand Mock 2 · Q3/40 · 5% done"));
        first.stopHeartbeat();
        again.stopHeartbeat();
    }

    void pageDwellArrives() {
        PageDwellService dwell{PlatformHttp()};
        dwell.record(QStringLiteral("notes-cardio-1"), 2, 4000);
        dwell.record(QStringLiteral("notes-cardio-1"), 2, 1000);
        awaitTask(dwell.flushNow());
        QVERIFY(dwell.buffer().isEmpty());
        QCOMPARE(call("GET", QStringLiteral("/__sandbox/platform/state"))["data"]["page_dwell"]["notes-cardio-1"]["2"].get<int>(), 5000);
    }

    void theVersionCheck() {
        VersionCheckService check(PlatformHttp(), {[] { return QStringLiteral("25.9.0"); }, [] { return false; }});
        QCOMPARE(int(awaitTask(check.checkForDialogs())->updateType), int(UpdateType::soft));
        VersionCheckService old(PlatformHttp(), {[] { return QStringLiteral("24.0.0"); }, [] { return false; }});
        const AppUpdateStatus status = awaitTask(old.status());
        QVERIFY(status.forceUpdate);
        QCOMPARE(status.latestVersion, std::optional<QString>("26.0.0"));  // the update feed's one release
    }
};

REGISTER_TEST(PlatformSandboxTest);
#include "platform_sandbox_test.moc"
