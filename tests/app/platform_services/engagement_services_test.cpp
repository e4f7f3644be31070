/*
 * Runs the engagement services against a PlatformWorld built anew for each test, with scripted
 * network answers, a clock the tests move, and a messenger that takes the place of the native
 * plug-ins. The usual path is to seed preferences or answers, call the service, advance the clock,
 * and read back the result, the stored value or the requests sent. Some state belongs to the
 * process, such as the instance() services and the sink and client of AnalyticsService, so tests
 * that change it put it back. Failures that a service keeps to itself are checked through the log
 * lines DeveloperLog collects.
 */
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include "app/services/engagement/analytics_service.h"
#include "app/services/platform/firebase_service.h"
#include "app/services/engagement/app_text_scale_pref.h"
#include "app/services/engagement/demo_mode_service.h"
#include "app/services/engagement/page_dwell_service.h"
#include "app/services/engagement/reading_session_service.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/services/live_class/live_class_notification_service.h"
#include "app/services/live_class/live_class_service.h"
#include "app/services/notifications/notification_engagement_service.h"
#include "app/services/notifications/notification_inbox_service.h"
#include "app/services/notifications/notification_prefs.h"
#include "app/helpers/clock.h"
#include "app/services/storage/preferences.h"
#include "engine/channel_names.h"
#include "tests/app/platform_services/platform_world.h"
#include "tests/support/fake_channels.h"
#include "tests/support/test_registry.h"

using platform_testing::PlatformWorld;
using testing_support::awaitTask;
using Answer = testing_support::FakeTransport::Answer;
using Fault = testing_support::FakeTransport::Fault;

// The small engagement services: tour gating and counters, live-class reminders that really
// fire, notification switches and reports, the inbox, reading sessions, page dwell and the
// text scale.
// The developer log's lines of the analytics facade while it lives.
struct DeveloperLog {
    // The message texts in the order they were logged, without level or category.
    QStringList lines;
    // A Qt message handler is a plain function pointer and cannot capture, so it finds the live
    // log through this pointer. Only one log may live at a time: a second would take over the
    // pointer and clear it for both when destroyed.
    static inline DeveloperLog* current = nullptr;
    // Put back by the destructor. Messages are not passed on to it meanwhile, so lines of other
    // categories are dropped while the log lives.
    QtMessageHandler previous;
    DeveloperLog() {
        // Set before the handler is installed, so a message that arrives straight afterwards is
        // already collected.
        current = this;
        previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& message) {
            // The category is a C string, and wrapping it in QByteArray compares its text rather
            // than its address. A null category becomes an empty array and simply does not match.
            if (current && QByteArray(context.category) == "pelskora.engagement") current->lines << message;
        });
    }
    ~DeveloperLog() {
        // The handler goes first and the pointer after it, the reverse of the constructor, so the
        // handler is no longer installed when the pointer is cleared.
        qInstallMessageHandler(previous);
        current = nullptr;
    }
};

class EngagementServicesTest : public QObject {
    Q_OBJECT
    std::unique_ptr<PlatformWorld> world_;

private slots:
    // Qt Test calls this before each data row as well as before each plain test, so every row
    // starts with its own world and a signed-in user. A test of the signed-out case has to sign
    // out itself.
    void init() {
        world_ = std::make_unique<PlatformWorld>();
        world_->signIn();
    }
    void cleanup() {
        // The active flag sits in a process-wide service and would outlive the world. Clearing it
        // here also covers a test that stopped at a failed check halfway through a tour.
        WalkthroughService::instance().markTourInactive();
        world_.reset();
    }

    // The stored value is the version of the tour that was seen, kept as text. 1 and 2 both hide
    // this tour, while 0 and text that is not a number count as never seen.
    void tourGating_data() {
        QTest::addColumn<QString>("stored");  // null: never seen
        QTest::addColumn<bool>("show");
        QTest::newRow("never seen") << QString() << true;
        QTest::newRow("seen at 2") << "2" << false;
        QTest::newRow("seen at 1") << "1" << false;
        QTest::newRow("zero") << "0" << true;
        QTest::newRow("not a number") << "abc" << true;
    }
    // The invitation is offered unless it was dismissed for good; an unreadable answer counts
    // as dismissed and says so.
    void tutorialOffer_data() {
        QTest::addColumn<int>("stored");  // 0: nothing, 1: true, 2: false, 3: a text
        QTest::addColumn<bool>("offer");
        QTest::addColumn<bool>("logged");
        QTest::newRow("never asked") << 0 << true << false;
        QTest::newRow("dismissed") << 1 << false << false;
        QTest::newRow("kept") << 2 << true << false;
        QTest::newRow("not a boolean") << 3 << false << true;
    }
    void tutorialOffer() {
        QFETCH(int, stored);
        QFETCH(bool, offer);
        QFETCH(bool, logged);
        const QString key = WalkthroughService::dismissedKey(QStringLiteral("error_book"));
        if (stored == 1 || stored == 2) Preferences::instance().setBool(key, stored == 1);
        // The word "true" is stored as text under a key that should hold a boolean. It is the type
        // that makes the answer unreadable, so the offer is withheld and a line is logged.
        if (stored == 3) Preferences::instance().setString(key, QStringLiteral("true"));
        DeveloperLog log;
        QCOMPARE(awaitTask(WalkthroughService::instance().shouldOfferTutorial(QStringLiteral("error_book"))), offer);
        // Only the start of the line is matched, because what follows depends on the error raised.
        QCOMPARE(log.lines.filter(QStringLiteral("WalkthroughService.shouldOfferTutorial failed: ")).size(), logged ? 1 : 0);
    }

    void tourGating() {
        QFETCH(QString, stored);
        QFETCH(bool, show);
        // A null string means the key is not written at all, which is a different case from the
        // stored "0".
        if (!stored.isNull()) Preferences::instance().setString(WalkthroughService::seenKey(QStringLiteral("error_book")), stored);
        QCOMPARE(awaitTask(WalkthroughService::instance().shouldShow(QStringLiteral("error_book"))), show);
    }

    // On the desktop a tour without desktop targets is skipped; one with them runs after
    // 350 ms over the targets still on screen and is recorded shown and completed.
    void desktopToursAndTheirCounters() {
        auto& w = WalkthroughService::instance();
        QStringList started;
        WalkthroughService::TourStart skipped;
        // Only ordinary targets are given, with no desktopCandidates and skipOnDesktop left at its
        // default. safeStart() then answers false, and no tour is left marked active.
        skipped.targets = {{QStringLiteral("a"), [] { return true; }}};
        skipped.startTour = [&started](const QStringList& keys) { started = keys; };
        QVERIFY(!w.safeStart(skipped));
        QVERIFY(!w.tourActive());

        WalkthroughService::TourStart home;
        home.featureId = QStringLiteral("home_dashboard");
        home.version = 2;
        home.skipOnDesktop = false;
        home.targets = {{QStringLiteral("t1"), [] { return true; }}};
        // Each candidate pairs a key with a question, whether its target is on screen now. d2
        // answers no, so startTour receives d1 alone, and t1 plays no part on the desktop.
        home.desktopCandidates = {{QStringLiteral("d1"), [] { return true; }}, {QStringLiteral("d2"), [] { return false; }}};
        home.startTour = [&started](const QStringList& keys) { started = keys; };
        QVERIFY(w.safeStart(home));
        // The tour counts as active from the moment it is accepted, before the delay has passed
        // and startTour has run.
        QVERIFY(w.tourActive());
        world_->clock().advance(WalkthroughService::kStartDelayMs);
        QCOMPARE(started, QStringList{"d1"});
        // The version given in the start, 2, is what is stored as seen, in text form.
        QCOMPARE(Preferences::instance().getString(WalkthroughService::seenKey(QStringLiteral("home_dashboard"))), std::optional<QString>("2"));
        QVariantMap counters;
        // The snapshot is a sequence of pairs that keeps its order, so the entry is found by
        // walking it. Its key joins the feature id and the version, here "home_dashboard:v2".
        for (const auto& [key, entry] : w.analyticsSnapshot())
            if (key == QLatin1String("home_dashboard:v2")) counters = entry;
        QCOMPARE(counters.value("shown").toInt(), 1);
        // The startTour used here only keeps the keys and reports nothing back, so completion is
        // counted without any word from the tour.
        QCOMPARE(counters.value("completed").toInt(), 1);
        // The second start has to begin from an inactive state, or the last check could not tell
        // what the empty tour did to the flag.
        w.markTourInactive();

        home.desktopCandidates = {{QStringLiteral("d2"), [] { return false; }}};
        // The start is accepted although its one candidate is off screen, because that is settled
        // only after the delay. The flag must then be cleared, or it would stay set for a tour
        // that never ran.
        QVERIFY(w.safeStart(home));
        world_->clock().advance(WalkthroughService::kStartDelayMs);
        QVERIFY(!w.tourActive());  // nothing mounted: back to inactive
    }

    // The counters come back in the order their keys were stored, not sorted: "v10" stored
    // before "v2" stays first.
    void countersKeepTheirStoredOrder() {
        Preferences::instance().setString(QStringLiteral("walkthrough_analytics_v1"),
                                          QStringLiteral(R"({"progress:v10":{"shown":3},"progress:v2":{"shown":1},"error_book:v1":{"shown":2}})"));
        QStringList keys;
        for (const auto& [key, entry] : WalkthroughService::instance().analyticsSnapshot()) keys << key;
        // A sort by text would put error_book:v1 first, and a sort by version number would put v2
        // before v10. This order fits neither, so it can only be the stored one.
        QCOMPARE(keys, (QStringList{"progress:v10", "progress:v2", "error_book:v1"}));
    }

    void resets() {
        auto& w = WalkthroughService::instance();
        for (const char* id : {"notes_home", "pdf_reader", "progress"}) Preferences::instance().setString(WalkthroughService::seenKey(QLatin1String(id)), "1");
        Preferences::instance().setBool(WalkthroughService::dismissedKey(QStringLiteral("video_home")), true);
        Preferences::instance().setString(WalkthroughService::seenKey(QStringLiteral("not_a_tour")), "1");
        // The snapshot has an entry for each known tour, seen or not, so adding or removing a tour
        // changes this number. A tour not yet seen has a null value, as "search" does below.
        QCOMPARE(w.snapshot().size(), 35);
        QCOMPARE(w.snapshot().value(QStringLiteral("pdf_reader")).toInt(), 1);
        QVERIFY(w.snapshot().value(QStringLiteral("search")).isNull());
        // The 3 stands for the seen marks of the three known tours. The dismissal of video_home is
        // removed as well but not counted, and the key of an unknown tour stays.
        QCOMPARE(w.clearAll(), 3);
        QVERIFY(!Preferences::instance().contains(WalkthroughService::dismissedKey(QStringLiteral("video_home"))));
        QVERIFY(Preferences::instance().contains(WalkthroughService::seenKey(QStringLiteral("not_a_tour"))));
    }

    // A reminder the screen was promised really fires, lead minutes before the class, through
    // the local-notifications plug-in.
    void reminders() {
        QList<QVariantMap> shown;
        testing_support::setFakeHandler(world_->messenger(), QString::fromLatin1(engine::channels::kLocalNotifications),
                                        [&shown](const engine::MethodCall& call) -> QVariant {
                                            // Only "show" calls are kept. Anything else the
                                            // service asks of the plug-in is answered true and
                                            // ignored.
                                            if (call.method == QLatin1String("show")) shown.append(call.arguments.toMap());
                                            return true;
                                        });
        // Time now moves only through advance(), which lets the test stop one minute before the
        // reminder is due.
        world_->clock().setAutoAdvance(false);
        LiveClassService classes;
        LiveClassNotificationService reminders(classes, nullptr, &world_->messenger());
        reminders.setLeadMinutes(15);
        reminders.setLeadMinutes(45);  // not a choice: ignored
        QCOMPARE(reminders.getLeadMinutes(), 15);
        const QDateTime start = Clock::now().addSecs(3600);
        QVERIFY(reminders.scheduleReminderFor(QStringLiteral("81234567890"), QStringLiteral("ECG rounds"), start));
        // This class began a minute ago, so no reminder can be promised and the call says so by
        // answering false.
        QVERIFY(!reminders.scheduleReminderFor(QStringLiteral("8111"), QStringLiteral("Over"), Clock::now().addSecs(-60)));
        QVERIFY(classes.isReminded(QStringLiteral("81234567890")));
        QCOMPARE(*reminders.fireTime(QStringLiteral("81234567890")), start.addSecs(-15 * 60));
        // The class is 60 minutes away and the lead is 15, so the reminder is due after 45
        // minutes: nothing is shown at 44, and the notification comes with the next minute.
        world_->clock().advance(44 * 60 * 1000);
        QVERIFY(shown.isEmpty());
        world_->clock().advance(60 * 1000);
        // The notification travels over the plug-in channel, so the test lets the event loop run
        // until the call has arrived.
        QTRY_COMPARE(shown.size(), 1);
        QCOMPARE(shown[0].value("title").toString(), QStringLiteral("ECG rounds"));
        QCOMPARE(shown[0].value("id").toInt(), LiveClassNotificationService::notificationId(QStringLiteral("81234567890")));

        // Switched off: nothing is timed and nothing is promised; on again restores the map.
        QVERIFY(reminders.scheduleReminderFor(QStringLiteral("82"), QString(), Clock::now().addSecs(7200)));
        awaitTask(reminders.setGloballyEnabled(false));
        QVERIFY(!reminders.isScheduled(QStringLiteral("82")));
        QVERIFY(!reminders.scheduleReminderFor(QStringLiteral("83"), QString(), Clock::now().addSecs(7200)));
        // Switching off stops the timer but leaves the reminder recorded in LiveClassService. That
        // record is what switching on again builds the timer from.
        QVERIFY(classes.isReminded(QStringLiteral("82")));
        awaitTask(reminders.setGloballyEnabled(true));
        QVERIFY(reminders.isScheduled(QStringLiteral("82")));
        // Cancelling, unlike switching off, removes both the timer and the recorded reminder, so
        // nothing would bring it back later.
        reminders.cancelReminder(QStringLiteral("82"));
        QVERIFY(!reminders.isScheduled(QStringLiteral("82")));
        QVERIFY(!classes.isReminded(QStringLiteral("82")));
    }

    void attendanceOncePerClassPerDay() {
        LiveClassService classes;
        classes.recordAttendance(QStringLiteral("m1"), QStringLiteral("ECG"));
        classes.recordAttendance(QStringLiteral("m1"), QStringLiteral("ECG"));
        QCOMPARE(Preferences::instance().getStringList(QLatin1String(LiveClassService::kAttendanceKey))->size(), 1);
        // A whole day later the same class counts again, so the log grows to two entries.
        world_->clock().advance(24LL * 3600 * 1000);
        classes.recordAttendance(QStringLiteral("m1"), QStringLiteral("ECG"));
        QCOMPARE(Preferences::instance().getStringList(QLatin1String(LiveClassService::kAttendanceKey))->size(), 2);
        Preferences::instance().setString(QLatin1String(LiveClassService::kRemindersKey), QStringLiteral("[1,2]"));
        // A list is stored where the reminders are expected. setReminder() leaves that text as it
        // is instead of writing over it, and the class then counts as not reminded.
        classes.setReminder(QStringLiteral("m1"), Clock::now());
        QCOMPARE(Preferences::instance().getString(QLatin1String(LiveClassService::kRemindersKey)), std::optional<QString>("[1,2]"));
        QVERIFY(!classes.isReminded(QStringLiteral("m1")));
    }

    // The attendance log keeps the newest 200 entries: the 201st pushes out the oldest.
    void attendanceKeepsTheNewest200() {
        LiveClassService classes;
        // Each round uses a different class id. With a repeated one, the rule of one entry per
        // class per day would keep the log short of its limit.
        for (int i = 1; i <= 201; ++i) classes.recordAttendance(QStringLiteral("m%1").arg(i), QStringLiteral("Class"));
        const QStringList kept = Preferences::instance().getStringList(QLatin1String(LiveClassService::kAttendanceKey)).value_or(QStringList());
        QCOMPARE(kept.size(), 200);
        // The newest entry stands first, so it is the end of the list that gets cut.
        QVERIFY(kept.first().contains(QLatin1String("m201")));
        // The quotes are part of the search. Without them m1 would also match m10 or m100, which
        // are still in the log.
        QVERIFY(std::none_of(kept.cbegin(), kept.cend(), [](const QString& e) { return e.contains(QLatin1String("\"m1\"")); }));
    }

    // The demo is offered only on a first launch made offline, before it was completed; any
    // launch stamps the first launch, and the completion stamp keeps the latest time.
    void theDemoDecision() {
        DemoModeService& demo = DemoModeService::instance();
        // The argument says whether the launch is offline. Asking does not stamp anything, so this
        // still counts as the first launch two lines further down.
        QVERIFY(!demo.shouldShowDemo(false));
        QVERIFY(demo.isFirstLaunch());
        QVERIFY(demo.shouldShowDemo(true));
        demo.stampFirstLaunchIfNeeded();
        const auto stamped = Preferences::instance().getString(QStringLiteral("demo.first_launch_at"));
        QVERIFY(stamped);
        // Time has to pass before the second call, or a stamp written again would carry the same
        // time and look untouched.
        world_->clock().advance(60'000);
        demo.stampFirstLaunchIfNeeded();  // present: left as it is
        QCOMPARE(Preferences::instance().getString(QStringLiteral("demo.first_launch_at")), stamped);
        QVERIFY(!demo.isFirstLaunch());
        QVERIFY(!demo.shouldShowDemo(true));  // a second launch, the demo never completed
        QVERIFY(!demo.hasCompletedDemo());
        awaitTask(demo.markDemoCompleted());
        const auto first = Preferences::instance().getString(QStringLiteral("demo.completed_at"));
        // Moved on so that the second completion gets a later time. Unlike the first-launch stamp,
        // this one is replaced.
        world_->clock().advance(60'000);
        awaitTask(demo.markDemoCompleted());
        QVERIFY(demo.hasCompletedDemo());
        QVERIFY(Preferences::instance().getString(QStringLiteral("demo.completed_at")) != first);
        QCOMPARE(Preferences::instance().getString(QStringLiteral("demo.completed_at")), std::optional<QString>(Clock::now().toString(Qt::ISODateWithMs)));
    }

    void theDemoSampleSet_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("mcqs");
        QTest::addColumn<int>("miniMockKeys");
        QTest::addColumn<bool>("logged");
        // The number between the two questions is skipped without spoiling the set, so two remain
        // and nothing is logged.
        QTest::newRow("objects and a number") << QByteArray(R"({"mcqs":[{"question_text":"a"},3,{"question_text":"b"}],"mini_mock":{"title":"m"}})") << 2 << 1 << false;
        QTest::newRow("nothing in it") << QByteArray("{}") << 0 << 0 << false;
        // Valid JSON of another kind at the top gives an empty set in silence. A wrong type inside
        // the object, as in the next two rows, is a logged failure that also discards the half
        // that was well formed.
        QTest::newRow("not an object") << QByteArray("[1,2]") << 0 << 0 << false;
        QTest::newRow("mcqs not a list") << QByteArray(R"({"mcqs":{"question_text":"a"},"mini_mock":{"title":"m"}})") << 0 << 0 << true;
        QTest::newRow("mini mock not an object") << QByteArray(R"({"mcqs":[{"question_text":"a"}],"mini_mock":[1]})") << 0 << 0 << true;
        QTest::newRow("not JSON") << QByteArray("{\"mcqs\": [") << 0 << 0 << true;
    }
    void theDemoSampleSet() {
        QFETCH(QByteArray, file);
        QFETCH(int, mcqs);
        QFETCH(int, miniMockKeys);
        QFETCH(bool, logged);
        QTemporaryDir dir;
        QFile sample(dir.filePath(QStringLiteral("sample_set.json")));
        QVERIFY(sample.open(QIODevice::WriteOnly));
        sample.write(file);
        // The file is closed right after this, so that the buffered bytes are on disk before the
        // service reads it.
        sample.close();
        DemoModeService& demo = DemoModeService::instance();
        // The service is shared by the rows and keeps the set it has loaded. Each row still gets
        // the counts of its own file, so giving a path must also discard the set kept from the row
        // before.
        demo.setSamplePath(sample.fileName());
        DeveloperLog log;
        const DemoSampleSet set = awaitTask(demo.loadSampleSet());
        QCOMPARE(int(set.mcqs.size()), mcqs);
        QCOMPARE(int(set.miniMock.size()), miniMockKeys);
        QCOMPARE(log.lines.filter(QStringLiteral("DemoMode.loadSampleSet failed: ")).size(), logged ? 1 : 0);
        // The answer is kept: a file that changes afterwards is not read again in this process.
        sample.remove();
        // The file is gone by now, so the questions can only come from the set kept in memory.
        QCOMPARE(int(awaitTask(demo.loadSampleSet()).mcqs.size()), mcqs);
        // The service outlives this test, so the path goes back to the resource built into the
        // program. Otherwise a later caller would look for the temporary file.
        demo.setSamplePath(QStringLiteral(":/assets/demo/sample_set.json"));
    }

    void engagementIsReportedOnce() {
        const QString open = PlatformWorld::path(QStringLiteral("/user/notification/track-open"));
        const QString click = PlatformWorld::path(QStringLiteral("/user/notification/track-click"));
        world_->net().on("POST", open, Answer::json(500, "{}"));
        world_->net().on("POST", click, Answer::json(200, "{}"));
        // The braces matter: with round brackets, this line would declare a function instead of
        // creating the service.
        NotificationEngagementService e{PlatformHttp()};
        awaitTask(e.trackOpen(QStringLiteral("q1")));
        awaitTask(e.trackOpen(QStringLiteral("q1")));
        awaitTask(e.trackOpen(QString()));
        // The server refused the first report with 500, yet the second call sends nothing: an id
        // is reported at most once even if the report failed. The empty id sends no request
        // either.
        QCOMPARE(world_->net().count("POST", open), 1);
        awaitTask(e.trackInboxClick(QStringLiteral("nl-1")));
        const Json body = PlatformWorld::bodyOf(world_->net().requests.last());
        QVERIFY(body == (Json{{"notification_log_id", "nl-1"}}));
    }

    void switchesSyncOnceAfterABurst() {
        const QString sync = PlatformWorld::path(QStringLiteral("/student/notif-prefs/sync"));
        world_->net().on("POST", sync, Answer::json(200, "{}"));
        world_->clock().setAutoAdvance(false);
        Preferences::instance().setBool(QStringLiteral("notif_billing_v1"), false);
        NotificationPrefs prefs{PlatformHttp()};
        QVERIFY(prefs.shouldShow(NotificationCategory::alwaysShow));
        // Billing was switched off in the preferences before the object was created, and the
        // stored choice holds without any call to noteToggleChange().
        QVERIFY(!prefs.shouldShow(NotificationCategory::billing));
        // The names on the wire are not the names of the categories: "DELIVERED" means shipment,
        // while "shipment" itself is unknown. An unknown name falls back to alwaysShow, so such a
        // notification is shown rather than hidden.
        QCOMPARE(int(notification_category::fromData(json_kit::parse(QByteArray(R"({"category":"DELIVERED"})")))), int(NotificationCategory::shipment));
        QCOMPARE(int(notification_category::fromData(json_kit::parse(QByteArray(R"({"category":"shipment"})")))), int(NotificationCategory::alwaysShow));
        for (bool on : {false, true, false}) {
            prefs.noteToggleChange(NotificationCategory::streakRisk, on);
            // Each call starts the wait again. The calls come at 0, 1 and 2 seconds, nothing has
            // been sent at 3, and the single request goes out at 4, two seconds after the last
            // change.
            prefs.scheduleServerSync();
            world_->clock().advance(1000);
        }
        QCOMPARE(world_->net().count("POST", sync), 0);
        world_->clock().advance(1000);
        QTRY_COMPARE(world_->net().count("POST", sync), 1);
        const Json body = PlatformWorld::bodyOf(world_->net().requests.last());
        // The request carries all the switches and not only the changed one, which is why billing
        // is in it although it was never toggled here. The streak switch has its last value, off.
        QCOMPARE(body.size(), std::size_t(7));
        QVERIFY(body["streak_risk"] == Json(false));
        QVERIFY(body["billing"] == Json(false));
    }

    // An empty inbox is a loaded page; a failure is not, and leaves the count alone.
    void theInbox_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("unread");
        // The bare number in the list is skipped and leaves two items. The count arrives as 3.0
        // and is accepted as 3.
        QTest::newRow("two items and a number") << 200 << QByteArray(R"({"data":{"notifications":[{"_id":"a"},{"_id":"b","opened_at":"2026-12-01T10:00:00Z"},3],"unread_count":3.0}})")
                                                << true << 2 << 3;
        QTest::newRow("empty inbox") << 200 << QByteArray(R"({"data":{"notifications":[],"unread_count":0}})") << true << 0 << 0;
        QTest::newRow("401") << 401 << QByteArray(R"({"message":"sign in"})") << false << 0 << 5;
        // A title of the wrong type fails the whole page. Its unread_count of 1 is not taken over
        // either, so the 5 from the earlier refresh stays.
        QTest::newRow("bad item") << 200 << QByteArray(R"({"data":{"notifications":[{"title":7}],"unread_count":1}})") << false << 0 << 5;
    }
    void theInbox() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, loaded);
        QFETCH(int, items);
        QFETCH(int, unread);
        const QString path = PlatformWorld::path(QStringLiteral("/user/notifications"));
        // Both requests go to the same path, and the answers are used in order: the first sets the
        // count to 5 through refreshUnreadCount(), and the second, from the data row, answers
        // fetch().
        world_->net().on("GET", path, QList<Answer>{Answer::json(200, R"({"data":{"notifications":[],"unread_count":5}})"), Answer::json(status, body)});
        NotificationInboxService inbox{PlatformHttp()};
        awaitTask(inbox.refreshUnreadCount());
        const NotificationInboxPage page = awaitTask(inbox.fetch(100, QStringLiteral("new content")));
        QCOMPARE(page.loaded, loaded);
        QCOMPARE(page.items.size(), items);
        QCOMPARE(inbox.lastUnreadCount(), unread);
        if (items) {
            // The first item came with nothing but an id, so its category is filled in as "info"
            // and it counts as not opened.
            QCOMPARE(page.items[0].category, QStringLiteral("info"));
            QVERIFY(!page.items[0].openedAt.has_value());
            QVERIFY(page.items[1].openedAt.has_value());
        }
        // The query is read fully encoded, so the space in the category must appear as %20. The
        // offset of 0 is sent although the call does not give one.
        QCOMPARE(world_->net().requests.last().url.query(QUrl::FullyEncoded), QStringLiteral("limit=100&offset=0&category=new%20content"));
    }

    void readingSessions() {
        // Nine in the morning leaves room for the six hours the clock moves below. All sessions
        // fall on one date, as the count of distinct days expects.
        world_->clock().setNowMs(QDateTime(QDate(2026, 3, 10), QTime(9, 0)).toMSecsSinceEpoch());
        ReadingSessionService sessions;
        sessions.startSession(QStringLiteral("n1"));
        world_->clock().advance(4000);
        sessions.endSession();
        QCOMPARE(sessions.totalDurationSeconds(), 0);  // under five seconds: not logged
        sessions.startSession(QStringLiteral("n1"));
        world_->clock().advance(5000);
        sessions.endSession();
        QCOMPARE(sessions.totalDurationSeconds(), 5);  // five seconds exactly: logged
        // The five-second entry is removed so that the totals below start again from zero.
        Preferences::instance().remove(QLatin1String(ReadingSessionService::kLogKey));
        sessions.startSession(QStringLiteral("n1"));
        world_->clock().advance(3LL * 3600 * 1000);
        sessions.startSession(QStringLiteral("n2"));  // the left-open session counts 30 minutes
        QCOMPARE(sessions.totalDurationSeconds(), 1800);
        world_->clock().advance(3LL * 3600 * 1000);
        sessions.endSession();
        // The 30-minute limit applies to a session closed by the start of the next one. n2 was
        // ended by its own call after the same three hours and counts in full, 3 x 3600 = 10800
        // seconds.
        QCOMPARE(sessions.totalDurationSeconds(), 1800 + 10800);
        QCOMPARE(sessions.distinctDaysLast(), 1);
        // An open session that cannot be read is dropped, not kept to fail every later start.
        Preferences::instance().setString(QLatin1String(ReadingSessionService::kActiveKey), QStringLiteral("{not json"));
        sessions.endSession();
        QVERIFY(!Preferences::instance().contains(QLatin1String(ReadingSessionService::kActiveKey)));
        Preferences::instance().setString(QLatin1String(ReadingSessionService::kActiveKey), QStringLiteral("{not json"));
        // The unreadable session is dropped and adds no time, and n3 is recorded as usual with its
        // 60 seconds.
        sessions.startSession(QStringLiteral("n3"));
        world_->clock().advance(60'000);
        sessions.endSession();
        QCOMPARE(sessions.totalDurationSeconds(), 1800 + 10800 + 60);
        QCOMPARE(formatReadingDuration(59), QStringLiteral("<1 min"));
        // Minutes are cut, not rounded: 3599 seconds are 59 minutes and 59 seconds, shown as 59m.
        // In the next line, 7500 seconds are 7200 for the hours plus 300 for the five minutes.
        QCOMPARE(formatReadingDuration(3599), QStringLiteral("59m"));
        QCOMPARE(formatReadingDuration(7500), QStringLiteral("2h 5m"));
    }

    // Refused or failed batches come back for the next flush; other documents still go.
    void pageDwellIsNeverLost() {
        const QString batch = PlatformWorld::path(QStringLiteral("/notes/page-dwell/batch"));
        world_->clock().setAutoAdvance(false);
        PageDwellService dwell{PlatformHttp()};
        dwell.record(QStringLiteral("a"), 0, 1500);
        // Times for the same page of the same document add up, so page 0 of "a" stands at 2000 ms
        // when the flush begins.
        dwell.record(QStringLiteral("a"), 0, 500);
        dwell.record(QStringLiteral("b"), 3, 700);
        // The first answer goes to "a" and the second to "b". The 201 does not count as accepted,
        // so "a" returns to the buffer with its 2000 ms, while "b", answered with 200, leaves it.
        world_->net().on("POST", batch, QList<Answer>{Answer::json(201, "{}"), Answer::json(200, "{}")});
        awaitTask(dwell.flushNow());
        QCOMPARE(world_->net().count("POST", batch), 2);
        QCOMPARE(dwell.buffer().value(QStringLiteral("a")).value(0), 2000);
        QVERIFY(!dwell.buffer().contains(QStringLiteral("b")));
        world_->signOut();
        awaitTask(dwell.flushNow());
        QCOMPARE(world_->net().count("POST", batch), 2);  // signed out: nothing sent, nothing lost
        QCOMPARE(dwell.buffer().value(QStringLiteral("a")).value(0), 2000);
    }

    // Batches go out document by document in the order the documents were first read, and each
    // batch lists its pages in the order they were first read (not sorted by id or index).
    void pageDwellKeepsReadingOrder() {
        const QString batch = PlatformWorld::path(QStringLiteral("/notes/page-dwell/batch"));
        world_->clock().setAutoAdvance(false);
        PageDwellService dwell{PlatformHttp()};
        // The ids and page numbers are recorded against their sorted order, so a sorted container
        // anywhere on the way would show. Page 7 is read twice and keeps its first place, with 100
        // + 50 = 150 ms.
        dwell.record(QStringLiteral("zeta"), 7, 100);
        dwell.record(QStringLiteral("alpha"), 4, 300);
        dwell.record(QStringLiteral("zeta"), 2, 200);
        dwell.record(QStringLiteral("zeta"), 7, 50);
        // "zeta" was read first, so it gets the 500 and comes back, while "alpha" is accepted.
        world_->net().on("POST", batch, QList<Answer>{Answer::json(500, "{}"), Answer::json(200, "{}")});
        awaitTask(dwell.flushNow());
        QList<Json> bodies;
        for (const auto& request : world_->net().requests)
            if (request.url.path() == batch) bodies.append(PlatformWorld::bodyOf(request));
        QCOMPARE(bodies.size(), 2);
        // The expected text is parsed and written out again, so spacing does not matter while the
        // order of the samples does.
        QCOMPARE(bodies[0].dump(), Json::parse(R"({"contentId":"zeta","samples":[{"pageIndex":7,"dwellMs":150},{"pageIndex":2,"dwellMs":200}]})").dump());
        QCOMPARE(bodies[1].dump(), Json::parse(R"({"contentId":"alpha","samples":[{"pageIndex":4,"dwellMs":300}]})").dump());
        // The refused document comes back with its pages still in reading order.
        QCOMPARE(dwell.buffer().keys(), QList<QString>{QStringLiteral("zeta")});
        // The pages that came back are listed as 7, 2. Putting a refused batch back therefore must
        // not sort it.
        QCOMPARE(dwell.buffer().value(QStringLiteral("zeta")).keys(), (QList<int>{7, 2}));
    }

    // One unreadable entry makes the whole log count as empty, and the next session then
    // replaces it; an entry without a duration counts as zero seconds.
    void readingLogEntries_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<qint64>("total");
        const QString ok = QStringLiteral(R"({"titleId":"n1","startedAt":"2026-03-10T08:00:00.000","endedAt":"2026-03-10T08:01:00.000","durationSec":60})");
        QTest::newRow("whole seconds") << "[" + ok + "]" << qint64(60);
        QTest::newRow("duration absent") << "[" + ok + R"(,{"titleId":"n2"}])" << qint64(60);
        QTest::newRow("non-object skipped") << "[" + ok + ",3]" << qint64(60);
        // One entry with 12.5 seconds costs the good entry its 60 as well, so the total is 0 and
        // not 60. The bare 3 in the row above is only skipped.
        QTest::newRow("fractional seconds") << "[" + ok + R"(,{"titleId":"n2","durationSec":12.5}])" << qint64(0);
        QTest::newRow("seconds as text") << "[" + ok + R"(,{"titleId":"n2","durationSec":"12"}])" << qint64(0);
        QTest::newRow("not an array") << QStringLiteral(R"({"durationSec":60})") << qint64(0);
    }
    void readingLogEntries() {
        QFETCH(QString, stored);
        QFETCH(qint64, total);
        world_->clock().setNowMs(QDateTime(QDate(2026, 3, 10), QTime(9, 0)).toMSecsSinceEpoch());
        Preferences::instance().setString(QLatin1String(ReadingSessionService::kLogKey), stored);
        ReadingSessionService sessions;
        QCOMPARE(sessions.totalDurationSeconds(), total);
        sessions.startSession(QStringLiteral("n3"));
        world_->clock().advance(10'000);
        sessions.endSession();
        // Where the stored log could not be read, the total is just the ten seconds of the new
        // session. In the other rows they are added to the 60 already there.
        QCOMPARE(sessions.totalDurationSeconds(), total + 10);
        Preferences::instance().remove(QLatin1String(ReadingSessionService::kLogKey));
    }

    // What each event carries once normalised: absent values left out, flags as 1 or 0,
    // percentages by truncating division that never divides by zero.
    void analyticsEvents() {
        QList<QPair<QString, QVariantMap>> sent;
        // The sink is static and refers to the local list, so it must be removed before this
        // function returns.
        AnalyticsService::setEventSink([&sent](const QString& event, const AnalyticsService::Params& params) { sent.append({event, AnalyticsService::asMap(params)}); });
        // 7 of 9 is 77.7 percent and is reported as 77. The call after it has 0 questions, where
        // dividing would fail, and reports 0.
        awaitTask(AnalyticsService::trackExamComplete(QStringLiteral("e1"), 7, 9, 30));
        awaitTask(AnalyticsService::trackExamComplete(QStringLiteral("e1"), 0, 0, 30));
        awaitTask(AnalyticsService::trackMcqPracticeStart(QStringLiteral("c1"), 20, std::nullopt));
        // The total length comes first and is 0 here, so the percentage is 0 whatever time was
        // watched.
        awaitTask(AnalyticsService::trackVideoWatch(0, QStringLiteral("v1"), 50));
        awaitTask(AnalyticsService::trackTourEvent(QStringLiteral("shown"), QStringLiteral("pdf_reader"), 1));
        AnalyticsService::setEventSink({});
        QCOMPARE(sent.size(), 5);
        QCOMPARE(sent[0].second.value("accuracy").toInt(), 77);
        // The caller gives no rank, yet the event still carries one, as 0.
        QCOMPARE(sent[0].second.value("rank").toInt(), 0);
        QCOMPARE(sent[1].second.value("accuracy").toInt(), 0);
        QVERIFY(!sent[2].second.contains("topic"));
        QCOMPARE(sent[3].second.value("completion_percent").toInt(), 0);
        QCOMPARE(sent[4].first, QStringLiteral("walkthrough_shown"));
        // Kept in the given order; a flag arrives as an integer 1, not as a boolean that equals 1.
        const AnalyticsService::Params normal = AnalyticsService::normalised({{"c", "x"}, {"a", true}, {"b", QVariant()}, {"d", false}});
        // Four pairs go in and three come out. "b" has no value and is left out, which moves "d"
        // up to the third place.
        QCOMPARE(normal.size(), 3);
        QCOMPARE(normal[0].first, QStringLiteral("c"));
        QCOMPARE(normal[1].first, QStringLiteral("a"));
        QCOMPARE(normal[1].second.typeId(), int(QMetaType::Int));
        QCOMPARE(normal[1].second.toInt(), 1);
        QCOMPARE(normal[2].second.typeId(), int(QMetaType::Int));
        QCOMPARE(normal[2].second.toInt(), 0);
    }

    // Every event's parameters in the order they are sent, as the developer log shows them.
    void analyticsEventOrder_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("line");
        QTest::newRow("exam_complete") << "exam_complete" << R"(exam_complete {"exam_id":"e1","score":7,"total":9,"accuracy":77,"rank":0,"time_minutes":30})";
        QTest::newRow("mcq_answer") << "mcq_answer" << R"(mcq_answer {"question_id":"q1","topic":"Cardiology","correct":1,"time_seconds":12,"guessed":0})";
        QTest::newRow("mcq_practice_start") << "mcq_practice_start" << R"(mcq_practice_start {"content_id":"c1","topic":"Renal","mode":"practice","question_count":20})";
        // 3 of 9 answered is 33.3 percent, cut to 33.
        QTest::newRow("practice_pause") << "practice_pause" << R"(practice_pause {"content_id":"c1","answered":3,"total":9,"completion":33})";
        QTest::newRow("video_watch") << "video_watch" << R"(video_watch {"video_id":"v1","watched_seconds":50,"completion_percent":25})";
        QTest::newRow("notes_reading") << "notes_reading" << R"(notes_reading {"chapter_id":"ch1","minutes":4,"pages":6})";
        // The call names only the type of content. The empty item id and the method come from the
        // service's own defaults, and an empty text is sent rather than left out.
        QTest::newRow("share") << "share" << R"(share {"content_type":"module","item_id":"","method":"whatsapp"})";
    }
    void analyticsEventOrder() {
        QFETCH(QString, op);
        QFETCH(QString, line);
        DeveloperLog devLog;
        if (op == "exam_complete") awaitTask(AnalyticsService::trackExamComplete(QStringLiteral("e1"), 7, 9, 30));
        if (op == "mcq_answer") awaitTask(AnalyticsService::trackMcqAnswer(QStringLiteral("q1"), QStringLiteral("Cardiology"), true, 12, false));
        if (op == "mcq_practice_start") awaitTask(AnalyticsService::trackMcqPracticeStart(QStringLiteral("c1"), 20, QStringLiteral("Renal")));
        // The order of the arguments is not the order in which the event lists them: the call
        // starts with the number answered, the event with the content id.
        if (op == "practice_pause") awaitTask(AnalyticsService::trackPracticeSessionPause(3, QStringLiteral("c1"), 9));
        if (op == "video_watch") awaitTask(AnalyticsService::trackVideoWatch(200, QStringLiteral("v1"), 50));
        if (op == "notes_reading") awaitTask(AnalyticsService::trackNotesReadingTime(QStringLiteral("ch1"), 4, 6));
        if (op == "share") AnalyticsService::trackShareAction(QStringLiteral("module"));
        // value(0) gives an empty string when nothing was logged, so a missing event fails the
        // comparison instead of reading past the end of the list.
        QCOMPARE(devLog.lines.value(0), QStringLiteral("[analytics] ") + line);
    }

    // The exam's crash-log line follows its event, also when sending the event failed.
    void examCrashLogLines_data() {
        QTest::addColumn<bool>("recovery");
        QTest::addColumn<bool>("clientFails");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("start") << false << false
                               << QStringList{R"([analytics] exam_start {"exam_id":"e7"})", "[crash log] Exam started: e7"};
        QTest::newRow("recovery") << true << false
                                  << QStringList{R"([analytics] exam_crash_recovery {"exam_id":"e7"})", "[crash log] Exam crash recovered: e7"};
        // The failure line takes the place of the event's line, and the crash-log line still
        // follows it.
        QTest::newRow("start, client fails") << false << true
                                             << QStringList{"AnalyticsService.exam_start failed: analytics unavailable", "[crash log] Exam started: e7"};
    }
    void examCrashLogLines() {
        QFETCH(bool, recovery);
        QFETCH(bool, clientFails);
        QFETCH(QStringList, lines);
        DeveloperLog devLog;
        if (clientFails)
            AnalyticsService::setEventSink([](const QString&, const AnalyticsService::Params&) { throw std::runtime_error("analytics unavailable"); });
        awaitTask(recovery ? AnalyticsService::trackExamCrashRecovery(QStringLiteral("e7")) : AnalyticsService::trackExamStart(QStringLiteral("e7")));
        // Removed before the comparison, because a failed QCOMPARE returns at once and would leave
        // the throwing sink in place for later tests.
        AnalyticsService::setEventSink({});
        QCOMPARE(devLog.lines, lines);
    }

    // The user id first (analytics, then crash report), then each property given, in order; a
    // failing step ends the run with its line.
    void userProperties_data() {
        QTest::addColumn<QVariant>("examTarget");
        QTest::addColumn<QVariant>("group");
        QTest::addColumn<QVariant>("speciality");
        QTest::addColumn<QString>("failAt");
        QTest::addColumn<QStringList>("calls");
        const QStringList idSteps{"userId u-123456", "crashUserId u-123456"};
        // The exam target goes to two places, as a user property and as a crash key. The group and
        // the speciality are sent as properties only.
        QTest::newRow("all") << QVariant("NEET PG") << QVariant("A") << QVariant("Medicine") << QString()
                             << idSteps + QStringList{"property exam_target=NEET PG", "crashKey exam_target=NEET PG", "property group=A",
                                                      "property speciality=Medicine"};
        QTest::newRow("no exam target") << QVariant() << QVariant("A") << QVariant() << QString() << idSteps + QStringList{"property group=A"};
        QTest::newRow("id only") << QVariant() << QVariant() << QVariant() << QString() << idSteps;
        // The crash report's id is the second step. When it fails, neither the exam target nor the
        // group is sent, although both were given.
        QTest::newRow("crash id fails") << QVariant("NEET PG") << QVariant("A") << QVariant() << "crashUserId"
                                        << QStringList{"userId u-123456", "failed"};
    }
    void userProperties() {
        QFETCH(QVariant, examTarget);
        QFETCH(QVariant, group);
        QFETCH(QVariant, speciality);
        QFETCH(QString, failAt);
        QFETCH(QStringList, calls);
        QStringList seen;
        auto record = [&](const QString& step, const QString& text) {
            // Thrown before the step is written down, so the failing step itself does not appear
            // among the calls.
            if (step == failAt) throw std::runtime_error("client gone");
            seen << step + QLatin1Char(' ') + text;
        };
        AnalyticsService::Client client;
        client.setUserId = [&](const QString& id) { record("userId", id); };
        client.setCrashUserId = [&](const QString& id) { record("crashUserId", id); };
        client.setUserProperty = [&](const QString& name, const QString& value) { record("property", name + "=" + value); };
        client.setCrashKey = [&](const QString& key, const QString& value) { record("crashKey", key + "=" + value); };
        DeveloperLog devLog;
        AnalyticsService::setClient(client);
        // An invalid variant stands for a property that was not given, and becomes an absent value
        // instead of an empty text.
        auto text = [](const QVariant& v) { return v.isValid() ? std::optional<QString>(v.toString()) : std::nullopt; };
        awaitTask(AnalyticsService::setUserProperties(text(examTarget), text(group), text(speciality), QStringLiteral("u-123456")));
        // The client's functions refer to locals of this test, so it is taken out before any check
        // can end the function early.
        AnalyticsService::setClient({});
        if (!failAt.isEmpty()) {
            seen << QStringLiteral("failed");
            QCOMPARE(devLog.lines, QStringList{QStringLiteral("AnalyticsService.setUserProperties failed: client gone")});
        }
        QCOMPARE(seen, calls);
    }

    // Each client starts on its own: the ones the desktop lacks fail and are logged, remote
    // configuration still runs, and a second start does nothing.
    void theClientsStartEachOnItsOwn() {
        int configRuns = 0;
        QVariantMap defaults;
        // In this test only the analytics channel gets a handler, and that handler keeps the
        // default parameters it was sent.
        testing_support::setFakeHandler(world_->messenger(), QString::fromLatin1(engine::channels::kFirebaseAnalytics),
                                        [&defaults](const engine::MethodCall& call) {
                                            if (call.method == QLatin1String("setDefaultEventParameters"))
                                                defaults = call.argMap().value("parameters").toMap();
                                            return QVariant();
                                        });
        FirebaseService firebase({[&configRuns]() -> QCoro::Task<void> {
                                      ++configRuns;
                                      co_return;
                                  },
                                  [] { return QStringLiteral("26.0.0"); }},
                                 nullptr, &world_->messenger());
        awaitTask(firebase.initialize());
        awaitTask(firebase.initialize());
        // initialize() was awaited twice and the configuration ran once. It also ran although
        // three of the parts had failed.
        QCOMPARE(configRuns, 1);
        QCOMPARE(firebase.failedParts(), (QStringList{"crashlytics", "messaging", "performance"}));
        QCOMPARE(firebase.appVersion(), std::optional<QString>("26.0.0"));
        QVERIFY(!firebase.fcmToken().has_value());
        // Every analytics event carries the version and the platform.
        QCOMPARE(defaults, (QVariantMap{{"app_version", "26.0.0"}, {"platform", "windows"}}));
        // Without a version only the platform is a default.
        FirebaseService unversioned({{}, [] { return QString(); }}, nullptr, &world_->messenger());
        awaitTask(unversioned.initialize());
        QCOMPARE(defaults, (QVariantMap{{"platform", "windows"}}));
    }

    void textScale_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QVariant>("legacy");
        QTest::addColumn<double>("scale");
        // The scale is held between 0.5 and 2.0. A value from the older key gets the same limits,
        // so 2.6 becomes 2.0.
        QTest::newRow("above") << QVariant(2.5) << QVariant() << 2.0;
        QTest::newRow("below") << QVariant(0.3) << QVariant() << 0.5;
        QTest::newRow("legacy") << QVariant() << QVariant(1.2) << 1.2;
        QTest::newRow("legacy above") << QVariant() << QVariant(2.6) << 2.0;
        QTest::newRow("none") << QVariant() << QVariant() << 1.0;
    }
    void textScale() {
        QFETCH(QVariant, stored);
        QFETCH(QVariant, legacy);
        QFETCH(double, scale);
        if (stored.isValid()) Preferences::instance().setDouble(QLatin1String(AppTextScalePref::kKey), stored.toDouble());
        if (legacy.isValid()) Preferences::instance().setDouble(QLatin1String(AppTextScalePref::kLegacyKey), legacy.toDouble());
        AppTextScalePref pref;
        pref.load();
        QCOMPARE(pref.scale(), scale);
        // Loading also moves an older value to the current key, already limited: for 2.6 it is 2.0
        // that is stored.
        if (legacy.isValid()) QCOMPARE(Preferences::instance().getDouble(QLatin1String(AppTextScalePref::kKey)), std::optional<double>(scale));
        // Created after load(), so it counts only what set() announces. Choosing the scale already
        // in use must stay silent.
        QSignalSpy changed(&pref, &AppTextScalePref::scaleChanged);
        pref.set(scale);
        QCOMPARE(changed.size(), 0);
        pref.set(1.125);
        // 1.125 is 112.5 percent, and the label rounds the half up.
        QCOMPARE(pref.label(), QStringLiteral("113%"));
        // A size chosen past either end is kept, and stored, at that end.
        pref.set(3.0);
        QCOMPARE(pref.scale(), 2.0);
        QCOMPARE(Preferences::instance().getDouble(QLatin1String(AppTextScalePref::kKey)), std::optional<double>(2.0));
        pref.set(0.2);
        QCOMPARE(pref.scale(), 0.5);
        QCOMPARE(pref.label(), QStringLiteral("50%"));
    }

    // The text size chosen is the one the next start opens with, a sign-out's wipe of the
    // preferences between them or not: the next start is a new store read from the same file.
    void textScaleOutlivesARestart_data() {
        QTest::addColumn<double>("chosen");
        QTest::addColumn<bool>("signedOut");
        QTest::newRow("130 %") << 1.3 << false;
        QTest::newRow("130 %, signed out") << 1.3 << true;
        QTest::newRow("80 %, signed out") << 0.8 << true;
        QTest::newRow("back to 100 %, signed out") << 1.0 << true;
    }
    void textScaleOutlivesARestart() {
        QFETCH(double, chosen);
        QFETCH(bool, signedOut);
        {
            AppTextScalePref pref;
            pref.load();
            // A different size is chosen first so that the row for 1.0 makes a real change. A new
            // object already stands at 1.0, and setting the current value again announces nothing.
            pref.set(1.5);
            pref.set(chosen);
            // The wipe comes after the choice and before the restart, so the chosen size has to
            // survive it both in the live object and in the file.
            if (signedOut) Preferences::instance().clear();
            QCOMPARE(pref.scale(), chosen);
        }
        // Opening the same path again stands in for the restart: what the new object loads has to
        // come from the file.
        Preferences::instance().open(Preferences::instance().filePath());
        AppTextScalePref restarted;
        restarted.load();
        QCOMPARE(restarted.scale(), chosen);
    }
};

REGISTER_TEST(EngagementServicesTest);
#include "engagement_services_test.moc"
