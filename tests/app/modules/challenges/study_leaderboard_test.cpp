/*
 * Feeds the study board with scripted HTTP answers and checks what a student would read on it. The
 * pure parts, the texts and the target ring, are called directly, partly from data tables. For the
 * screen, an answer travels from FakeTransport through PlatformHttp and LeaderboardService into
 * StudyLeaderboardScreen, and the tests look up the resulting widgets by object name. Two tests
 * set process-wide state first, namely the current messenger, the stored token and, in one of
 * them, the clock source. The last test opens the screen by its route inside a whole window
 * instead.
 */
#include <QTest>

#include "app/core/app_scope.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/service_roots.h"
#include "app/modules/challenges/store/study_board_texts.h"
#include "app/modules/challenges/view/study_leaderboard_screen.h"
#include "app/modules/challenges/view/target_ring_pill.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/tour_host.h"
#include "app/services/assistant/duzeri_screen_context.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "app/core/module_registry.h"
#include <QAbstractButton>
#include "app/widgets/kit_text.h"
#include "engine/messenger.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

using testing_support::FakeTransport;
using StAnswer = FakeTransport::Answer;

namespace {

// The fake transport is keyed by path alone, so the scheme and host of the API root are dropped
// while any path prefix in the root stays in front of the tail.
QString stPath(const QString& tail) { return QUrl(ServiceRoots::apiRoot() + tail).path(); }

QString stText(QWidget* root, const QString& name) {
    auto* t = root->findChild<KitText*>(name);
    return t ? t->text() : QStringLiteral("<none:%1>").arg(name);
}

}  // namespace

namespace challenges_module {
// Declared here by hand for helpSheetAndTour. The namespace and the parameter list have to match
// the definition, or the test no longer links.
void registerModule(ModuleRegistry& registry);
}

// The study board: its texts, the Me card of a reply without "me", the silent reload every
// 60 s that keeps the board when it fails, and the reply for the toggles chosen last.
class StudyLeaderboardTest : public QObject {
    Q_OBJECT
private slots:
    void texts() {
        using namespace study_board_texts;
        // A zero part is left out, so 60 gives "1h" and not "1h 0m", but plain zero still shows
        // "0m". 135 is 2 × 60 + 15 and gives both parts.
        QCOMPARE(minutes(0), QStringLiteral("0m"));
        QCOMPARE(minutes(59), QStringLiteral("59m"));
        QCOMPARE(minutes(60), QStringLiteral("1h"));
        QCOMPARE(minutes(61), QStringLiteral("1h 1m"));
        QCOMPARE(minutes(135), QStringLiteral("2h 15m"));
        QCOMPARE(participants(0), QStringLiteral("First in — be the one to break the ice."));
        QCOMPARE(participants(1), QStringLiteral("1 student studying in this window"));
        QCOMPARE(participants(37), QStringLiteral("37 students studying in this window"));
        // The flag in the middle decides whether minutes count at all: with false, 50 minutes
        // still give the neutral title, and with true, zero minutes do so as well.
        QCOMPARE(friendlyHeader(QStringLiteral("day"), true, 0), QStringLiteral("Today's leaderboard"));
        QCOMPARE(friendlyHeader(QStringLiteral("week"), false, 50), QStringLiteral("This week's leaderboard"));
        QCOMPARE(friendlyHeader(QStringLiteral("day"), true, 130), QStringLiteral("Solid hours in. Stay with it."));
        QCOMPARE(friendlyHeader(QStringLiteral("week"), true, 30 * 60), QStringLiteral("You're on fire this week."));
    }

    // The Me card's header, every cell of its table on both sides of each boundary.
    void friendlyHeaders_data() {
        // QTest pairs this table with friendlyHeaders through the _data ending and runs that
        // method once per row. The minutes are wrapped in qint64 because a streamed value must
        // have exactly the type of its column; a bare int would be rejected when the table is
        // filled.
        QTest::addColumn<QString>("period");
        QTest::addColumn<qint64>("minutes");
        QTest::addColumn<QString>("header");
        QTest::newRow("day, nothing yet") << "day" << qint64(0) << "Today's leaderboard";
        // The day's bands begin at 60, 120 and 240 minutes, the week's at 360, 720 and 1500. Each
        // start belongs to the higher band: 119 is still "Off to a good start." and 120 is already
        // "Solid hours in."
        QTest::newRow("day, 59 min") << "day" << qint64(59) << "Every minute counts.";
        QTest::newRow("day, 1 h") << "day" << qint64(60) << "Off to a good start.";
        QTest::newRow("day, 1 h 59") << "day" << qint64(119) << "Off to a good start.";
        QTest::newRow("day, 2 h") << "day" << qint64(120) << "Solid hours in. Stay with it.";
        QTest::newRow("day, 3 h 59") << "day" << qint64(239) << "Solid hours in. Stay with it.";
        QTest::newRow("day, 4 h") << "day" << qint64(240) << "Great pace today — keep going!";
        QTest::newRow("week, nothing yet") << "week" << qint64(0) << "This week's leaderboard";
        QTest::newRow("week, 5 h 59") << "week" << qint64(359) << "Just getting going? It compounds.";
        QTest::newRow("week, 6 h") << "week" << qint64(360) << "Building momentum.";
        QTest::newRow("week, 11 h 59") << "week" << qint64(719) << "Building momentum.";
        QTest::newRow("week, 12 h") << "week" << qint64(720) << "Strong week so far.";
        QTest::newRow("week, 24 h 59") << "week" << qint64(1499) << "Strong week so far.";
        QTest::newRow("week, 25 h") << "week" << qint64(1500) << "You're on fire this week.";
    }
    void friendlyHeaders() {
        QFETCH(QString, period);
        QFETCH(qint64, minutes);
        QFETCH(QString, header);
        QCOMPARE(study_board_texts::friendlyHeader(period, true, minutes), header);
        // The same row is run again with the flag off, where the minutes must make no difference:
        // even 1500 minutes in a week give "This week's leaderboard".
        QCOMPARE(study_board_texts::friendlyHeader(period, false, minutes),
                 period == QLatin1String("day") ? QStringLiteral("Today's leaderboard") : QStringLiteral("This week's leaderboard"));
    }

    // The target pill's ring: the share of the target studied, rounded, clamped to 0–100.
    void targetRing_data() {
        QTest::addColumn<double>("fill");
        QTest::addColumn<QString>("ring");
        // 6.0 keeps the division in floating point, since 6 / 120 in integers would be 0. The
        // share is 0.05, shown as 5.
        QTest::newRow("6 of 120 min") << 6.0 / 120 << "5";
        QTest::newRow("halfway") << 0.5 << "50";
        QTest::newRow("past the target") << 1.7 << "100";
        QTest::newRow("nothing") << 0.0 << "0";
    }
    void targetRing() {
        QFETCH(double, fill);
        QFETCH(QString, ring);
        int taps = 0;
        // The callback holds taps by reference, so taps is declared before the pill and outlives
        // it.
        TargetRingPill pill(fill, QStringLiteral("2h"), [&taps] { ++taps; });
        QCOMPARE(pill.ringText(), ring);
        QCOMPARE(pill.label(), QStringLiteral("Target: 2h"));
        QVERIFY(pill.sizeHint().width() > pill.sizeHint().height());
        pill.click();
        QCOMPARE(taps, 1);
    }

    // The first study answer fills the board and the second, a 500, meets the silent reload. Time
    // is virtual here, so the waits below spend real time without setting off a poll.
    void meCardAndSilentReload() {
        // Declared first and therefore destroyed last, after the screen and the service that are
        // built further down.
        testing_support::TempStorage dirs;
        engine::Messenger messenger;
        messenger.makeCurrent();
        VirtualClock clock;
        Clock::setSource(&clock);  // no auto-advance: the 60 s poll fires only when the test moves time
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-1"));
        FakeTransport fake;
        fake.on("GET", stPath(QStringLiteral("/leaderboard/following")), StAnswer::json(200, R"({"success": true, "data": []})"));
        // The two answers are meant for two requests in turn. The only entry belongs to u9 and
        // there is no "me" object, so its 61 minutes must not turn up in the student's own card.
        fake.on("GET", stPath(QStringLiteral("/leaderboard/study")),
                QList<StAnswer>{StAnswer::json(200, R"({"success": true, "participants": 1, "top": [{"rank": 1, "name": "Ra•••", "total_min": 61, "user_id": "u9", "streak": 3}]})"),
                                StAnswer::json(500, "{}")});
        // The braces matter: with parentheses this would declare a function with a PlatformHttp
        // reference parameter named fake, not build a service. The service also stands before the
        // screen, which keeps working with its address.
        LeaderboardService service{PlatformHttp(&fake)};
        StudyLeaderboardScreen screen(&service);
        screen.resize(800, 700);
        screen.show();
        // Waiting runs the event loop, which lets the answer arrive. Both conditions are needed so
        // that the texts are read only when a board is there and no load is still under way.
        QVERIFY(QTest::qWaitFor([&] { return screen.board().has_value() && !screen.loading(); }, 5000));
        // Without "me" the card falls back to zero minutes, a dash for the rank and the neutral
        // header, rather than staying empty.
        QCOMPARE(stText(&screen, QStringLiteral("meHeader")), QStringLiteral("Today's leaderboard"));
        QCOMPARE(stText(&screen, QStringLiteral("meMinutes")), QStringLiteral("0m"));
        QCOMPARE(stText(&screen, QStringLiteral("meRank")), QStringLiteral("—"));
        QCOMPARE(stText(&screen, QStringLiteral("meRankLabel")), QStringLiteral("Not on board"));
        QCOMPARE(stText(&screen, QStringLiteral("participantsLine")), QStringLiteral("1 student studying in this window"));
        // Today's target: the share stands inside a ring, never as a bare number before the label.
        auto* target = screen.findChild<TargetRingPill*>(QStringLiteral("targetPill"));
        QVERIFY(target);
        // The test chooses no target, and the pill then shows two hours; zero minutes studied out
        // of those 120 give a ring of 0.
        QCOMPARE(target->label(), QStringLiteral("Target: 2h"));
        QCOMPARE(target->ringText(), QStringLiteral("0"));
        // Counted before time moves, so the check below asks for exactly one further request,
        // however many the opening of the screen has made.
        const int before = fake.count("GET", stPath(QStringLiteral("/leaderboard/study")));
        clock.advance(StudyLeaderboardScreen::kPollMs);
        QVERIFY(QTest::qWaitFor([&] { return fake.count("GET", stPath(QStringLiteral("/leaderboard/study"))) == before + 1; }, 5000));
        // A counted request does not prove that its reply has been handled. This extra time lets
        // the failure reach the screen; without it the checks below could pass on a board the
        // failure had not touched yet.
        QTest::qWait(50);
        // The failed silent reload keeps the board that was there.
        QVERIFY(screen.board().has_value());
        // The one entry still comes from the first answer, since the failed one carried no list.
        QCOMPARE(screen.board()->top.size(), 1);
        QVERIFY(screen.findChild<QWidget*>(QStringLiteral("meCard")));
        Clock::setSource(nullptr);
    }

    // The Me card's breakdown: a chip per source with minutes, in notes, video, MCQ order, each
    // in its own colour (the video's fixed violet); a source without minutes has none. An empty
    // top list still heads its section and shows the empty card before the rows near the student.
    void meCardBreakdown() {
        testing_support::TempStorage dirs;
        engine::Messenger messenger;
        messenger.makeCurrent();
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-1"));
        FakeTransport fake;
        fake.on("GET", stPath(QStringLiteral("/leaderboard/following")), StAnswer::json(200, R"({"success": true, "data": []})"));
        // The parts add up to the total, 30 + 0 + 65 = 95. Video is sent as an explicit zero, so
        // the missing chip is due to its value and not to an absent key. The neighbour comes in a
        // list of its own, which lets the near rows appear although the top list is empty.
        fake.on("GET", stPath(QStringLiteral("/leaderboard/study")),
                StAnswer::json(200, R"({"success": true, "participants": 9, "top": [],
                    "me": {"rank": 4, "total_min": 95, "notes_min": 30, "video_min": 0, "mcq_min": 65, "streak": 1},
                    "neighbors": [{"rank": 3, "name": "Ka•••", "total_min": 100, "user_id": "u3"}]})"));
        LeaderboardService service{PlatformHttp(&fake)};
        StudyLeaderboardScreen screen(&service);
        screen.resize(800, 700);
        screen.show();
        QVERIFY(QTest::qWaitFor([&] { return screen.board().has_value() && !screen.loading(); }, 5000));
        QCOMPARE(stText(&screen, QStringLiteral("meRank")), QStringLiteral("#4"));
        QCOMPARE(stText(&screen, QStringLiteral("meStreak")), QStringLiteral("🔥1"));
        auto* holder = screen.findChild<QWidget*>(QStringLiteral("meBreakdown"));
        QVERIFY(holder);
        QVERIFY(!holder->findChild<QWidget*>(QStringLiteral("breakdown_video")));
        auto* notes = holder->findChild<KitText*>(QStringLiteral("breakdownText_notes"));
        auto* mcq = holder->findChild<KitText*>(QStringLiteral("breakdownText_mcq"));
        QVERIFY(notes && mcq);
        QCOMPARE(notes->text(), QStringLiteral("30m"));
        // The chips use the same format as the card: 65 minutes become one hour and five minutes.
        QCOMPARE(mcq->text(), QStringLiteral("1h 5m"));
        // The expected colours are asked from AppTokens for this very screen instead of being
        // written out, so a changed palette does not break the check.
        QCOMPARE(notes->textStyle().color, AppTokens::warning(&screen));
        QCOMPARE(mcq->textStyle().color, AppTokens::accent(&screen));
        // An empty top list: its section in capitals, the empty card, then the rows near the student.
        QCOMPARE(stText(&screen, QStringLiteral("topHeader")), QStringLiteral("TOP TODAY"));
        QCOMPARE(stText(&screen, QStringLiteral("boardEmptyTitle")), QStringLiteral("No one's studied yet today."));
        QCOMPARE(stText(&screen, QStringLiteral("nearHeader")), QStringLiteral("NEAR YOU"));
        // Positions are only meaningful once the layout has run, and before that both chips may
        // sit at the same x. The check is therefore repeated until the order holds or the time
        // runs out.
        QTRY_VERIFY(holder->findChild<QWidget*>(QStringLiteral("breakdown_notes"))->x() < holder->findChild<QWidget*>(QStringLiteral("breakdown_mcq"))->x());
        QTest::qWait(100);  // the page settles after the rebuild before its texts are measured
    }

    // "How this works" from the app bar lists the five points and closes on "Got it"; the tour
    // runs over the toggles, the Me card and the board in their order.
    void helpSheetAndTour() {
        testing_support::SandboxScreenWorld world(QStringLiteral("challenges"), false, {900, 760});
        QVERIFY(world.ready());
        // Has to come before the screen is opened, or an offer could already be up when the help
        // button is clicked.
        WalkthroughService::instance().declineForNow(StudyLeaderboardScreen::tourId());  // no offer over the test
        StartupSteps steps;
        ModuleRegistry registry(steps);
        challenges_module::registerModule(registry);
        auto* contexts = new DuzeriContextBoard(world.scope());
        // The board is put into the scope before the route opens, so that the screen finds this
        // instance. The test keeps the pointer to read back what the screen reports.
        world.scope()->provideInstance<DuzeriContextBoard>(QStringLiteral("DuzeriContextBoard"), contexts);
        world.useRoutes(registry.routes());
        world.open(QStringLiteral("studyleaderboard"));
        StudyLeaderboardScreen* screen = nullptr;
        // The screen is created by the navigation, so it is searched for again on every try; the
        // pointer is used only after the wait has succeeded.
        QVERIFY(world.waitFor([&] { screen = world.window()->findChild<StudyLeaderboardScreen*>(); return screen && screen->board() && !screen->loading(); }));
        // The tutor reads the board as a leaderboard.
        QVERIFY(world.waitFor([&] { return contexts->current().has_value(); }));
        QCOMPARE(contexts->current()->screen, QStringLiteral("leaderboard"));
        QCOMPARE(contexts->current()->summary, QStringLiteral("Leaderboard"));
        auto* help = screen->findChild<QAbstractButton*>(QStringLiteral("howItWorksButton"));
        QVERIFY(help);
        QCOMPARE(help->accessibleName(), QStringLiteral("How this works"));
        QTest::mouseClick(help, Qt::LeftButton, {}, help->rect().center());
        QWidget* sheet = nullptr;
        QVERIFY(world.waitFor([&] { sheet = world.window()->findChild<QWidget*>(QStringLiteral("howItWorksSheet")); return sheet && sheet->isVisible(); }));
        QCOMPARE(stText(sheet, QStringLiteral("howItWorksTitle")), QStringLiteral("How Zuviv Aruzu works"));
        QStringList titles;
        for (int i = 0; i < 5; ++i) titles << stText(sheet, QStringLiteral("howPointTitle%1").arg(i));
        QCOMPARE(titles, (QStringList{QStringLiteral("Minutes counted"), QStringLiteral("All board"), QStringLiteral("Friends board"),
                                      QStringLiteral("Daily target"), QStringLiteral("Privacy first")}));
        QVERIFY(world.shot(QStringLiteral("study_help_sheet_light")));
        auto* gotIt = sheet->findChild<QAbstractButton*>(QStringLiteral("gotItButton"));
        QTest::mouseClick(gotIt, Qt::LeftButton, {}, gotIt->rect().center());
        // A closed sheet may be hidden or already deleted, and either is accepted. It is looked up
        // afresh because the earlier pointer may no longer be valid.
        QVERIFY(world.waitFor([&] { auto* s = world.window()->findChild<QWidget*>(QStringLiteral("howItWorksSheet")); return !s || !s->isVisible(); }));

        TourHost* host = TourHost::of(screen);
        // Each stop of the tour needs its widget mounted under its key before the tour starts; the
        // key is printed when one is absent.
        for (const QString& key : StudyLeaderboardScreen::tourKeys()) QVERIFY2(host->isMounted(key), qPrintable(key));
        screen->runTourNow();
        QVERIFY(world.waitFor([&] { return host->running(); }));
        // The tour has to open on the period toggles. Skipping then ends it from this first stop,
        // without stepping through the others.
        QCOMPARE(host->currentKey(), QStringLiteral("study_pulse.period"));
        QVERIFY(world.shot(QStringLiteral("study_tour_light")));
        host->skip();
        QVERIFY(world.waitFor([&] { return !host->running(); }));
    }
};

REGISTER_TEST(StudyLeaderboardTest);
#include "study_leaderboard_test.moc"
