#include <QTest>

#include "tests/support/today_offset.h"

#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/helpers/clock.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/continue_learning/continue_learning.h"
#include "app/widgets/attempt_resume_banner_card.h"
#include "app/modules/continue_learning/view/continue_watching_screen.h"
#include "app/modules/dashboard/dashboard.h"
#include "app/shell/navigator.h"
#include "app/modules/continue_learning/view/library_tour.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/shared_views/tutorial_prompt.h"
#include "app/widgets/tour_host.h"
#include "app/widgets/report_cards/report_tab_strip.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/shared_views/empty_state.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/test_registry.h"

namespace dashboard_module {
void registerModule(ModuleRegistry& registry);
}
namespace attempt_engine_module {
void registerModule(ModuleRegistry& registry);
}
namespace continue_learning_module {
void registerModule(ModuleRegistry& registry);
}

using testing_support::SandboxScreenWorld;

namespace {

// The library's window against the sandbox: the home store and the attempt services as the
// modules register them, and the library's route.
struct LibraryWorld {
    SandboxScreenWorld world;
    explicit LibraryWorld(bool dark = false) : world(QStringLiteral("continue_learning"), dark, {1100, 800}) {
        if (!world.ready()) return;
        StartupSteps steps;
        ModuleRegistry registry(steps);
        dashboard_module::registerModule(registry);
        attempt_engine_module::registerModule(registry);
        continue_learning_module::registerModule(registry);
        QList<RouteRow> rows;
        for (const RouteRow& row : registry.routes())
            if (row.name == QLatin1String("continueWatchingScreen")) rows << row;
        world.useRoutes(rows);
        attempts()->sessions().bootstrap();
    }
    ~LibraryWorld() {
        if (world.ready()) world.navigator().popUntil([](const auto&) { return false; });
        QTest::qWait(30);
    }
    AttemptEngineServices* attempts() const { return world.scope()->get<AttemptEngineServices>(); }
    ContinueWatchingScreen* screen() const { return world.window()->findChild<ContinueWatchingScreen*>(); }

    // A timed test paused on this device at its 13th question with 12 answers saved.
    McqSessionState pauseTest() {
        McqSessionState s;
        s.sessionId = QStringLiteral("sess-lib-1");
        s.userExamId = QStringLiteral("ue-lib-1");
        s.sessionType = McqSessionType::test;
        s.examName = QStringLiteral("Cardiology Test 1");
        s.mockExamId = QStringLiteral("exam-card-t1");
        s.totalQuestions = 40;
        s.totalTimeLimitSeconds = 900;
        s.elapsedSeconds = 300;
        s.wallClockElapsedSeconds = 300;
        s.currentQuestionIndex = 12;
        s.startedAt = IsoInstant::fromMs(Clock::nowMs() - testing_support::todayOffset(600'000));
        s.pausedAt = IsoInstant::fromMs(Clock::nowMs() - testing_support::todayOffset(300'000));
        for (int i = 0; i < 12; ++i) {
            McqQuestionAnswer a;
            a.questionId = QStringLiteral("q-card-%1").arg(i + 1, 3, 10, QLatin1Char('0'));
            a.questionIndex = i;
            a.selectedOptionId = QStringLiteral("a");
            s.answers.append(a);
        }
        attempts()->sessions().startSession(s);
        attempts()->sessions().releaseSession(s.sessionId);
        return s;
    }
};

QList<AttemptResumeBannerCard*> libraryCards(QWidget* root) {
    QList<AttemptResumeBannerCard*> out;
    for (auto* card : root->findChildren<AttemptResumeBannerCard*>())
        if (card->isVisible()) out << card;
    return out;
}

}  // namespace

// The continue-learning library opened by its route and driven through QTest against the sandbox.
class ContinueWatchingScreenTest : public QObject {
    Q_OBJECT
private slots:
    void opensOnTheTabItIsAskedFor_data() {
        QTest::addColumn<QVariant>("args");
        QTest::addColumn<int>("tab");
        QTest::newRow("none") << QVariant() << 0;
        QTest::newRow("mcq") << QVariant(QVariantMap{{"tab", "mcq"}}) << 2;
        QTest::newRow("MCQ") << QVariant(QVariantMap{{"tab", "MCQ"}}) << 0;
        QTest::newRow("not text") << QVariant(QVariantMap{{"tab", 3}}) << 0;
        QTest::newRow("mocks") << QVariant(QVariantMap{{"tab", "mocks"}}) << 3;
    }
    void opensOnTheTabItIsAskedFor() {
        QFETCH(QVariant, args);
        QFETCH(int, tab);
        LibraryWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        w.world.open(QStringLiteral("continueWatchingScreen"), args);
        QVERIFY(w.screen());
        QCOMPARE(w.screen()->currentTab(), tab);
    }

    // The paused test is listed under MCQ Bank with its place and timer, and its Resume reopens
    // the timed screen with the staged session (answers and time left), not a fresh attempt.
    void resumesAPausedTestFromTheLibrary() {
        for (bool dark : {false, true}) {
            LibraryWorld w(dark);
            if (!w.world.ready()) QSKIP("the sandbox did not start");
            const McqSessionState paused = w.pauseTest();
            w.world.open(QStringLiteral("continueWatchingScreen"), QVariantMap{{"tab", "mcq"}});
            QVERIFY(SandboxScreenWorld::waitFor([&] { return !libraryCards(w.world.window()).isEmpty(); }));
            AttemptResumeBannerCard* card = libraryCards(w.world.window()).first();
            QCOMPARE(card->item().title, QStringLiteral("Cardiology Test 1"));
            QVERIFY2(card->shownTexts().join('|').contains(QStringLiteral("Q 13/40  ·  10m left  ·  Paused today")),
                     qPrintable(card->shownTexts().join('|')));
            QVERIFY(card->shownTexts().contains(QStringLiteral("12 answered · 28 to go")));
            w.world.shot(dark ? QStringLiteral("library_mcq_dark") : QStringLiteral("library_mcq_light"));
            if (dark) break;
            auto* resume = card->findChild<QAbstractButton*>(QStringLiteral("resumeButton"));
            QVERIFY(resume);
            QTest::mouseClick(resume, Qt::LeftButton);
            QVERIFY(SandboxScreenWorld::waitFor([&] { return !w.world.opened.isEmpty(); }));
            QCOMPARE(w.world.opened.last().first, QStringLiteral("examScreen"));
            QCOMPARE(w.world.opened.last().second.value("userexamId").toString(), QStringLiteral("ue-lib-1"));
            const std::optional<McqSessionState> staged = w.attempts()->resume().pendingResume();
            QVERIFY(staged);
            QCOMPARE(staged->answers.size(), paused.answers.size());
        }
    }

    // Dismissing a paused card discards that session; the empty state then takes the tab.
    void dismissDiscardsThePausedSession() {
        LibraryWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        w.pauseTest();
        w.world.open(QStringLiteral("continueWatchingScreen"), QVariantMap{{"tab", "mcq"}});
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !libraryCards(w.world.window()).isEmpty(); }));
        QWidget* close = libraryCards(w.world.window()).first()->findChild<QWidget*>(QStringLiteral("dismissAttempt"));
        QVERIFY(close);
        QTest::mouseClick(close, Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return libraryCards(w.world.window()).isEmpty(); }));
        QVERIFY(w.attempts()->sessions().listResumable().isEmpty());
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            auto* empty = w.world.window()->findChild<EmptyState*>(QStringLiteral("libraryEmpty"));
            return empty && empty->isVisible() && empty->title() == QStringLiteral("No MCQ tests in progress");
        }));
    }

    // The filter keeps its chips when nothing matches and hides the paused sessions meanwhile.
    void filterWithoutMatches() {
        LibraryWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        w.pauseTest();
        w.world.open(QStringLiteral("continueWatchingScreen"), QVariantMap{{"tab", "mcq"}});
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !libraryCards(w.world.window()).isEmpty(); }));
        w.screen()->setMcqFilter(LibraryRules::McqFilter::test);
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            auto* none = w.world.window()->findChild<KitText*>(QStringLiteral("noMatch"));
            return none && none->isVisible();
        }));
        QVERIFY(libraryCards(w.world.window()).isEmpty());
        w.screen()->setMcqFilter(LibraryRules::McqFilter::all);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return libraryCards(w.world.window()).size() == 1; }));
    }

    // A moment after it opens the library offers its tour; "Yes" walks the tab strip, then the page.
    void offersTheTourOfTheLibrary() {
        LibraryWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        w.world.open(QStringLiteral("continueWatchingScreen"));
        TutorialPromptDialog* prompt = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            prompt = w.world.window()->findChild<TutorialPromptDialog*>();
            return prompt && prompt->isVisible();
        }));
        w.world.shot(QStringLiteral("library_tour_prompt_light"));
        prompt->choose(TutorialPromptChoice::yes);
        TourHost* host = TourHost::of(w.screen());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return host->running(); }));
        QCOMPARE(host->currentKey(), QString::fromLatin1(library_tour::kTabs));
        host->next();
        QCOMPARE(host->currentKey(), QString::fromLatin1(library_tour::kList));
        w.world.shot(QStringLiteral("library_tour_list_light"));
        host->next();
        QVERIFY(!host->running());
    }

    void emptyTabsSayWhatComesHere() {
        LibraryWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        w.world.open(QStringLiteral("continueWatchingScreen"));
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            auto* empty = w.world.window()->findChild<EmptyState*>(QStringLiteral("libraryEmpty"));
            return empty && empty->isVisible() && empty->title() == QStringLiteral("No videos in progress");
        }));
        w.world.shot(QStringLiteral("library_videos_empty_light"));
    }
};

REGISTER_TEST(ContinueWatchingScreenTest);
#include "continue_watching_screen_test.moc"
