#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPdfDocument>
#include <QRegularExpression>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "app/core/app_scope.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/service_roots.h"
#include "app/core/module_registry.h"
#include "app/core/startup_steps.h"
#include "app/modules/dashboard/dashboard.h"
#include "app/modules/progress/progress.h"
#include "app/modules/progress/store/progress_store.h"
#include "app/modules/progress/view/progress_screen.h"
#include "app/modules/progress/view/progress_tour.h"
#include "app/modules/progress/view/share_progress_card.h"
#include "app/widgets/screen_tour.h"
#include "app/widgets/tour_host.h"
#include "app/services/deep_links/deep_link_router.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/services/platform/platform_http.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/shared_views/tutorial_prompt.h"
#include "app/shell/navigator.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/report_cards/tint_pill.h"
#include "app/widgets/tappable.h"
#include "app/shell/routes.h"
#include "app/services/assistant/duzeri_screen_context.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

namespace progress_module {
void registerModule(ModuleRegistry& registry);
}
namespace home_cards_module {
void registerModule(ModuleRegistry& registry);
}

using testing_support::awaitTask;
using testing_support::SandboxScreenWorld;

namespace {

// Switches the sandbox's faults: 503 on every path under each prefix, until `clear`.
void progressFaults(const QStringList& prefixes, bool clear = false) {
    QString root = ServiceRoots::apiRoot();
    root = root.left(root.lastIndexOf(QLatin1Char('/')));
    const HttpHeaders headers{{"Content-Type", "application/json"}};
    if (clear) {
        awaitTask(resilient_http_shim::send("DELETE", QUrl(root + QStringLiteral("/__sandbox/faults")), headers, QByteArray()));
        return;
    }
    for (const QString& prefix : prefixes) {
        const Json body{{"path_prefix", prefix.toStdString()}, {"mode", "503"}, {"count", 100000}};
        awaitTask(resilient_http_shim::send("POST", QUrl(root + QStringLiteral("/__sandbox/faults")), headers, QByteArray::fromStdString(body.dump())));
    }
}

// The demo student practises the first cardiology test: two right answers and one wrong.
void practiseCardiology() {
    const PlatformHttp http;
    const Json start{{"exam_id", "exam-card-t1"}, {"start_time", "00:15:00"}, {"end_time", "00:00:00"}, {"isPractice", true}};
    const auto created = awaitTask(http.send(PlatformRequest::post(QStringLiteral("/v2/UserExam/create"), PlatformHttp::encode(start))));
    QVERIFY(created && created->statusCode == 201);
    const std::string id = json_kit::parse(created->body).value("_id", "");
    const std::pair<const char*, const char*> answers[] = {{"q-card-001", "B"}, {"q-card-002", "A"}, {"q-card-003", "D"}};
    for (const auto& [question, option] : answers) {
        const Json body{{"userExam_id", id}, {"question_id", question}, {"selected_option", option}, {"time", "00:00:40"}};
        const auto saved = awaitTask(http.send(PlatformRequest::post(QStringLiteral("/UserAnswer/v2/createV2"), PlatformHttp::encode(body))));
        QVERIFY(saved && saved->statusCode == 201);
    }
}

// The demo student sits the first grand mock: four right answers, two wrong, then submits it.
void sitGrandMock() {
    const PlatformHttp http;
    const Json start{{"exam_id", "mock-grand-1"}, {"userExamType", "All Questions"}, {"mainUserExam_id", ""},
                     {"start_time", "2025-01-10T10:00:00Z"}, {"end_time", "2025-01-10T11:00:00Z"}, {"isPractice", false}};
    const auto created = awaitTask(http.send(PlatformRequest::post(QStringLiteral("/UserExam/createFullTestUserExam"), PlatformHttp::encode(start))));
    QVERIFY(created && created->statusCode == 201);
    const std::string id = json_kit::parse(created->body).value("_id", "");
    const auto paper = awaitTask(http.send(PlatformRequest::get(QStringLiteral("/Exam/getAllQuestion/mock-grand-1"))));
    QVERIFY(paper && paper->statusCode == 200);
    const Json questions = json_kit::parse(paper->body);
    Json batch = Json::array();
    // A fifth of its 40 answered, so that the hand-in is scored (a thinner one is no mock taken).
    for (int i = 0; i < 8 && i < int(questions.size()); ++i) {
        const std::string key = questions[i].value("correct_option", "A");
        batch.push_back({{"userExam_id", id}, {"question_id", questions[i]["_id"]}, {"selected_option", i < 6 ? key : key == "A" ? "B" : "A"},
                         {"attempted", true}, {"time", "00:00:30"}});
    }
    const auto saved = awaitTask(http.send(PlatformRequest::post(QStringLiteral("/createUserAnswerByType?type=McqExam"), PlatformHttp::encode(batch))));
    QVERIFY(saved && saved->statusCode == 201);
    const auto report = awaitTask(http.send(PlatformRequest::get(QStringLiteral("/v2/getReportBySubmitV2/") + QString::fromStdString(id))));
    QVERIFY(report && report->statusCode == 200);
}

// The challenge cards as the challenges module would draw them, one named widget each.
class StandInChallengeViews : public progress::ChallengeViews {
public:
    QWidget* recommendationCard(bool, QWidget* parent) override { return named(QStringLiteral("standInRecommendation"), parent); }
    QWidget* pressureGapTeaser(QWidget* parent) override { return named(QStringLiteral("standInPressureGap"), parent); }

private:
    static QWidget* named(const QString& name, QWidget* parent) {
        auto* w = new QWidget(parent);
        w->setObjectName(name);
        w->setMinimumHeight(40);
        return w;
    }
};

struct ProgressWorld {
    SandboxScreenWorld world;
    QStringList linked;  // routes the deep-link router opened
    explicit ProgressWorld(bool dark = false) : world(QStringLiteral("progress"), dark, {1000, 900}) {
        if (!world.ready()) return;
        world.scope()->provide<HomeStore>(QStringLiteral("HomeStore"), [](AppScope&) { return new HomeStore(HomeStore::Host{}); });
        world.scope()->provide<DeepLinkRouter>(QStringLiteral("DeepLinkRouter"), [this](AppScope&) {
            DeepLinkRouter::Dependencies deps;
            deps.push = [this](const QString& route, const std::optional<QVariantMap>&) {
                linked << route;
                return true;
            };
            deps.privateRoutesOpen = [] { return true; };
            return new DeepLinkRouter(deps);
        });
        StartupSteps steps;
        ModuleRegistry registry(steps);
        progress_module::registerModule(registry);
        // The home cards fill the dashboard's insight places (registered after the dashboard,
        // as the module loader does).
        home_cards_module::registerModule(registry);
        world.useRoutes(registry.routes());
    }
    ~ProgressWorld() {
        if (world.ready()) world.navigator().popUntil([](const auto&) { return false; });
        QTest::qWait(30);
    }
    ProgressScreen* screen() const { return world.window()->findChild<ProgressScreen*>(); }
    bool loaded() const {
        ProgressScreen* s = screen();
        return s && s->store() && s->store()->body() == ProgressStore::Body::sections && s->store()->statsLoaded() &&
               s->store()->activityLoaded() && s->store()->weeklyLoaded();
    }
    // The card on show (a replaced one may linger hidden until it is deleted).
    QWidget* card(const char* name) const {
        for (QWidget* c : screen()->findChildren<QWidget*>(QLatin1String(name)))
            if (c->isVisibleTo(screen())) return c;
        return nullptr;
    }
    // A child of the card on show, waited for: a card is remade when its section's reply lands,
    // which on a busy machine can come after the first sections are in.
    template <typename T = QWidget>
    T* inCard(const char* name, const char* child) const {
        T* found = nullptr;
        SandboxScreenWorld::waitFor([&] {
            QWidget* c = card(name);
            return c && (found = c->findChild<T*>(QLatin1String(child))) != nullptr;
        }, 10000);
        return found;
    }
    bool cardShows(const char* name, const QString& text) const {
        QWidget* c = card(name);
        if (!c) return false;
        for (KitText* t : c->findChildren<KitText*>())
            if (t->text() == text && t->isVisible()) return true;
        return false;
    }
    // Every text the screen draws, pills included.
    QStringList allTexts() const {
        QStringList out;
        for (KitText* t : screen()->findChildren<KitText*>()) out << t->text();
        for (TintPill* p : screen()->findChildren<TintPill*>()) out << p->text();
        return out;
    }
    bool pillShows(const char* name, const QString& text) const {
        QWidget* c = card(name);
        if (!c) return false;
        for (TintPill* p : c->findChildren<TintPill*>())
            if (p->text() == text && p->isVisible()) return true;
        return false;
    }
    // Scrolls the column so `widget` is in view (for screenshots).
    void reveal(QWidget* widget) {
        if (auto* area = screen()->findChild<QScrollArea*>()) area->ensureWidgetVisible(widget, 0, 0);
        QTest::qWait(50);
    }
};

}  // namespace

// The dashboard against the sandbox: opened by its route name, filled from the student's own
// answers, refreshed, its weekly summary regenerated, a plan step followed, the share text
// copied and the monthly report opened.
class ProgressScreenTest : public QObject {
    Q_OBJECT
private slots:
    void opensFilledFromTheStudentsActivity_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void opensFilledFromTheStudentsActivity() {
        QFETCH(bool, dark);
        ProgressWorld w(dark);
        QVERIFY(w.world.ready());
        practiseCardiology();
        w.world.open(QStringLiteral("progressScreen"));
        QVERIFY(w.screen());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.loaded(); }, 20000));
        QTest::qWait(100);
        const QStringList expected{"heroReadiness", "weeklySummary", "whatHelps", "RecentChangesCard", "TrapQuizCard", "studyActivity", "weeklyChart", "mcqBank",
                                   "mockExams", "notes", "videos", "topicMastery", "", "", "actionPlan", "shareProgress"};
        // The insight cards come with sections of their own (what helps, the recent changes, the
        // trap quiz), which the loaded summary does not wait for: a busy machine lands them late.
        QTRY_COMPARE_WITH_TIMEOUT(w.screen()->cardNames(), expected, 10000);
        QCOMPARE(w.screen()->store()->stats().questionsAttempted, 3);
        // Each card redraws from the event loop once its section lands; a busy machine lands them late.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.cardShows("studyActivity", QStringLiteral("This week vs last 7 days")); }));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.cardShows("weeklySummary", QStringLiteral("3 questions this week")); }));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !w.screen()->store()->topicMastery().topics.isEmpty(); }));
        QVERIFY(w.inCard<QWidget>("topicMastery", "topicRow"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.screen()->store()->actionPlan().hasSteps(); }));
        // The insight cards in their places: the wrong cardiology answer makes a trap quiz, the
        // week's answers make this week's focus (with no change: there is no week before), and
        // each topic row with an id carries its peer chip.
        QVERIFY(w.inCard<QWidget>("whatHelps", "insightInfoIcon"));
        // Nothing records the notes or lectures anyone studied before a mock: no best mix is named.
        QVERIFY(!w.cardShows("whatHelps", QStringLiteral("Best study combination")));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.screen()->findChild<QWidget*>(QStringLiteral("TrapQuizCard"))->findChild<QWidget*>(QStringLiteral("trapQuizTile")); }, 10000));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.screen()->findChild<QWidget*>(QStringLiteral("RecentChangesCard"))->findChild<QWidget*>(QStringLiteral("recentChange")); }, 10000));
        QVERIFY(w.inCard<QWidget>("topicMastery", "PeerPercentileChip"));
        // The Mock Exams card's INI SS-ET line is the counts the platform sent.
        const auto details = awaitTask(PlatformHttp().send(PlatformRequest::get(QStringLiteral("/getAllProgress"))));
        QVERIFY(details && details->statusCode == 200);
        const Json counts = json_kit::parse(details->body);
        QVERIFY(counts.contains("INISS_ETExamCount"));
        // Its total is the papers the INI-SS-ET tab lists, the ones the student can sit there.
        const auto track = awaitTask(PlatformHttp().send(PlatformRequest::get(QStringLiteral("/v3/getAllTestCategoryByType?Neet_SS=false&INISS_ET=true"))));
        QVERIFY(track && track->statusCode == 200);
        int listed = 0;
        for (const Json& row : json_kit::parse(track->body)) listed += row.value("examCount", 0);
        QVERIFY(listed > 0);
        QCOMPARE(counts.value("INISS_ETExamCount", -1), listed);
        QVERIFY(w.cardShows("mockExams", QStringLiteral("INI SS-ET attempted")));
        QVERIFY(w.cardShows("mockExams", QStringLiteral("%1 / %2").arg(counts.value("INISS_ETUserExamCount", -1)).arg(counts.value("INISS_ETExamCount", -1))));
        QTest::qWait(200);
        // Every control is named and takes the keyboard focus.
        for (Tappable* t : w.screen()->findChildren<Tappable*>()) {
            if (!t->isVisibleTo(w.screen())) continue;
            QVERIFY2(!t->accessibleName().isEmpty(), qPrintable(t->objectName()));
            QVERIFY2(t->focusPolicy() & Qt::TabFocus, qPrintable(t->accessibleName()));
        }
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        QVERIFY(w.world.shot(QStringLiteral("progress_top_") + theme));
        w.reveal(w.card("mcqBank"));
        QVERIFY(w.world.shot(QStringLiteral("progress_middle_") + theme));
        w.reveal(w.card("videos"));
        QVERIFY(w.inCard<QWidget>("notes", "correlationStrip"));
        // The student reads the page's own words, never the developers' plans for it.
        for (const QString& text : w.allTexts())
            for (const char* word : {"endpoint", "Wave ", "lands", "ships", "legacy"})
                QVERIFY2(!text.contains(QLatin1String(word)), qPrintable(text));
        QVERIFY(w.world.shot(QStringLiteral("progress_content_") + theme));
        w.reveal(w.card("shareProgress"));
        QVERIFY(w.world.shot(QStringLiteral("progress_bottom_") + theme));
    }

    // A server that fails the student's figures never has them drawn as zeros or as a new
    // student's placeholders: with every figure route failing, the error view; with the counters
    // and topic mastery failing, those cards say they couldn't load.
    void aFailingServerIsNeverShownAsZero_data() {
        QTest::addColumn<QStringList>("failing");
        QTest::addColumn<bool>("errorView");
        QTest::newRow("every figure route") << QStringList{QStringLiteral("/api/user/")} << true;
        QTest::newRow("counters, topic mastery and the details")
            << QStringList{QStringLiteral("/api/user/stats"), QStringLiteral("/api/user/topic-mastery"), QStringLiteral("/api/getAllProgress")} << false;
    }
    void aFailingServerIsNeverShownAsZero() {
        QFETCH(QStringList, failing);
        QFETCH(bool, errorView);
        ProgressWorld w;
        QVERIFY(w.world.ready());
        struct Cleared {
            ~Cleared() { progressFaults({}, true); }
        } cleared;
        progressFaults(failing);
        w.world.open(QStringLiteral("progressScreen"));
        ProgressStore* store = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.screen() && (store = w.screen()->store()); }, 5000));
        if (errorView) {
            QVERIFY(SandboxScreenWorld::waitFor([&] { return store->body() == ProgressStore::Body::error; }, 30000));
            KitText* message = nullptr;
            QVERIFY(SandboxScreenWorld::waitFor([&] {
                message = w.screen()->findChild<KitText*>(QStringLiteral("errorMessage"));
                return message && message->isVisibleTo(w.screen());
            }, 5000));
            QCOMPARE(message->text(), ProgressStore::kErrorMessage);
            return;
        }
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            return store->health(QStringLiteral("user-stats")) == ProgressStore::Health::failed &&
                   store->health(QStringLiteral("topic-mastery")) == ProgressStore::Health::failed && store->activityLoaded();
        }, 30000));
        QTest::qWait(100);
        QCOMPARE(store->body(), ProgressStore::Body::sections);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.card("videos") && w.card("videos")->property("notSent").toBool(); }, 10000));
        for (const char* name : {"heroReadiness", "mcqBank", "mockExams", "notes", "videos"})
            QVERIFY2(w.card(name) && w.card(name)->property("notSent").toBool(), name);
        QVERIFY(w.screen()->findChild<QWidget*>(QStringLiteral("topicMasteryNotSent")));
        for (const QString& text : w.allTexts()) QVERIFY2(text != QLatin1String("Shock") && !text.startsWith(QLatin1String("🔥 0")), qPrintable(text));
        QVERIFY(w.world.shot(QStringLiteral("progress_failing_server")));
    }

    // F5 reloads the page wherever the focus is in its window, not only from inside the list:
    // after a failure is cleared, the first press asks again.
    void f5ReloadsWhereverTheFocusIs_data() {
        QTest::addColumn<QString>("focus");  // the control holding the focus; empty: none
        QTest::newRow("on the back arrow") << QStringLiteral("progressBack");
        QTest::newRow("nowhere") << QString();
    }
    void f5ReloadsWhereverTheFocusIs() {
        QFETCH(QString, focus);
        ProgressWorld w;
        QVERIFY(w.world.ready());
        struct Cleared {
            ~Cleared() { progressFaults({}, true); }
        } cleared;
        progressFaults({QStringLiteral("/api/user/stats")});
        w.world.open(QStringLiteral("progressScreen"));
        ProgressStore* store = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.screen() && (store = w.screen()->store()); }, 5000));
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            return store->body() == ProgressStore::Body::sections && store->health(QStringLiteral("user-stats")) == ProgressStore::Health::failed;
        }, 30000));
        progressFaults({}, true);
        QWidget* window = w.screen()->window();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QWidget* target = window;
        if (!focus.isEmpty()) {
            target = w.screen()->findChild<QWidget*>(focus);
            QVERIFY(target);
            target->setFocus();
        } else if (QWidget* held = QApplication::focusWidget()) {
            held->clearFocus();
        }
        QTest::keyClick(target, Qt::Key_F5);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return store->health(QStringLiteral("user-stats")) == ProgressStore::Health::fresh; }, 20000));
    }

    // A new student sees every card in its first-steps form.
    void aNewStudentSeesThePlaceholders() {
        ProgressWorld w;
        QVERIFY(w.world.ready());
        w.world.open(QStringLiteral("progressScreen"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.loaded(); }, 20000));
        QTest::qWait(100);
        QVERIFY(!w.screen()->cardNames().contains(QStringLiteral("whatHelps")));
        QVERIFY(w.pillShows("studyActivity", QStringLiteral("No data yet")));
        QVERIFY(w.pillShows("topicMastery", QStringLiteral("No data yet")));
        QVERIFY(w.cardShows("actionPlan", QStringLiteral("Next 3 moves")));
        QVERIFY(w.cardShows("heroReadiness", QStringLiteral("Peer benchmark builds as your cohort grows")));
        QVERIFY(w.world.shot(QStringLiteral("progress_new_student")));
        for (const QString& text : w.allTexts())
            for (const char* word : {"endpoint", "Wave ", "lands", "ships", "legacy"})
                QVERIFY2(!text.contains(QLatin1String(word)), qPrintable(text));
        // Offline, the shared offline page stands in for the sections, and back again.
        HomeStore* home = AppScope::find<HomeStore>(w.screen());
        QVERIFY(home);
        home->setConnectionStatus(false);
        QVERIFY(w.screen()->findChild<QWidget*>(QStringLiteral("progressOffline"))->isVisible());
        home->setConnectionStatus(true);
        QVERIFY(!w.screen()->findChild<QWidget*>(QStringLiteral("progressOffline"))->isVisible());
        QVERIFY(w.screen()->findChild<QWidget*>(QStringLiteral("progressRefresh"))->isVisible());
    }

    // The challenge cards come from a module loaded on first use, as the loader does it for a
    // declared store: a dashboard opened before anything loaded that module looks their views up,
    // which loads it, and both cards are in the column.
    void challengeCardsLoadTheirModule() {
        bool moduleLoaded = false;
        AppScope::registerDefaultLoader(QStringLiteral("ProgressChallengeViews"), [&moduleLoaded] {
            moduleLoaded = true;
            AppScope::registerDefault<progress::ChallengeViews>(QStringLiteral("ProgressChallengeViews"),
                                                                [](AppScope&) -> progress::ChallengeViews* { return new StandInChallengeViews; });
        });
        {
            ProgressWorld w;
            QVERIFY(w.world.ready());
            w.world.open(QStringLiteral("progressScreen"));
            QVERIFY(SandboxScreenWorld::waitFor([&] { return w.loaded(); }, 20000));
            QVERIFY(moduleLoaded);
            QVERIFY(w.screen()->findChild<QWidget*>(QStringLiteral("standInRecommendation")));
            QVERIFY(w.screen()->findChild<QWidget*>(QStringLiteral("standInPressureGap")));
        }
        // The other tests' dashboards have no challenge cards, as before.
        AppScope::registerDefault<progress::ChallengeViews>(QStringLiteral("ProgressChallengeViews"),
                                                            [](AppScope&) -> progress::ChallengeViews* { return nullptr; });
    }

    // The tutor's Ask button lies over the dashboard, which tells the tutor where the student is.
    void theTutorsAskButtonIsOverTheDashboard() {
        ProgressWorld w;
        QVERIFY(w.world.ready());
        auto* board = new DuzeriContextBoard(w.world.scope());
        w.world.scope()->provideInstance<DuzeriContextBoard>(QStringLiteral("DuzeriContextBoard"), board);
        Routes::addRows({RouteRow{QStringLiteral("duzeriAskButton"), ArgumentShape::any, RouteTransition::slide, false,
                                  [](const RouteArgs&) -> QWidget* {
                                      auto* ask = new QWidget;
                                      ask->setObjectName(QStringLiteral("DuzeriAware"));
                                      return ask;
                                  },
                                  {}}});
        w.world.open(QStringLiteral("progressScreen"));
        QWidget* ask = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.screen() && (ask = w.screen()->findChild<QWidget*>(QStringLiteral("DuzeriAware"))); }));
        QVERIFY(ask->isVisible());
        QVERIFY(SandboxScreenWorld::waitFor([&] { return board->current().has_value(); }));
        QCOMPARE(board->current()->screen, QStringLiteral("progress_dashboard"));
        QCOMPARE(board->current()->summary, QStringLiteral("Progress dashboard"));
    }

    // A scored mock puts its accuracy on the trajectory and the student among the paper's field.
    void aMockDrawsItsTrajectory() {
        ProgressWorld w(true);
        QVERIFY(w.world.ready());
        sitGrandMock();
        w.world.open(QStringLiteral("progressScreen"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.loaded(); }, 20000));
        QTest::qWait(100);
        // The trajectory and the field are sections of their own, not among those the screen
        // counts as loaded: a busy machine lands them later.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !w.screen()->store()->mockTrajectory().series.isEmpty(); }));
        QCOMPARE(w.screen()->store()->mockTrajectory().series.size(), 1);
        QVERIFY(w.inCard<QWidget>("mockExams", "trajectoryStrip"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.screen()->store()->peers().cohortSize > 1; }));
        w.reveal(w.card("mockExams"));
        QVERIFY(w.world.shot(QStringLiteral("progress_mock_dark")));
    }

    // "Yes" to the tour: this desktop program skips the showcase but marks it seen at version 2.
    void tourAnsweredYesIsMarkedSeen() {
        ProgressWorld w;
        QVERIFY(w.world.ready());
        WalkthroughService::instance().clearOne(ProgressScreen::kTourId);
        w.world.open(QStringLiteral("progressScreen"));
        TutorialPromptDialog* prompt = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (prompt = w.world.window()->findChild<TutorialPromptDialog*>()) != nullptr; }, 5000));
        // The six anchors in tour order (the MCQ bank last, though it stands higher); a new
        // student has no what-helps card, so that step has no anchor on screen.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.loaded(); }, 20000));
        const QStringList order{"heroReadiness", "weeklySummary", "whatHelps", "studyActivity", "topicMastery", "mcqBank"};
        QCOMPARE(progress_tour::tour().keys(), order);
        QCOMPARE(progress_tour::tour().steps().at(5).title, QStringLiteral("MCQ Bank progress"));
        TourHost* host = TourHost::of(w.screen());
        for (const QString& key : order) QCOMPARE(host->isMounted(key), key != QStringLiteral("whatHelps"));
        prompt->choose(TutorialPromptChoice::yes);
        QVERIFY(SandboxScreenWorld::waitFor([] {
            return Preferences::instance().getString(WalkthroughService::seenKey(ProgressScreen::kTourId)) == QStringLiteral("2");
        }, 5000));
        QVERIFY(!WalkthroughService::instance().tourActive());
        QVERIFY(!host->running());
    }

    void regenerateThenRefresh() {
        ProgressWorld w;
        QVERIFY(w.world.ready());
        practiseCardiology();
        w.world.open(QStringLiteral("progressScreen"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.loaded(); }, 20000));
        auto* regenerate = w.inCard<QAbstractButton>("weeklySummary", "regenerate");
        QVERIFY(regenerate);
        auto* area = w.screen()->findChild<QScrollArea*>();
        QVERIFY(area);
        // In view, as a student pressing it sees it (a press on a control out of view shows it first).
        area->ensureWidgetVisible(regenerate);
        QTest::qWait(20);
        const int scrolled = area->verticalScrollBar()->value();
        regenerate->setFocus();
        QTest::keyClick(regenerate, Qt::Key_Space);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.cardShows("weeklySummary", QStringLiteral("Your recap is being generated — pull to refresh in a moment.")); }, 10000));
        QVERIFY(!w.screen()->store()->regenerating());
        QCOMPARE(area->verticalScrollBar()->value(), scrolled);  // the page stays where it was
        // Tab still walks the column top to bottom: from the back arrow to the plan, then sharing.
        QWidget* back = w.screen()->findChild<QWidget*>(QStringLiteral("progressBack"));
        QVERIFY(back);
        // The plan and the topics are sections of their own that may land after the summary.
        QVERIFY(SandboxScreenWorld::waitFor([&] {
            QWidget* plan = w.card("actionPlan");
            if (!plan) return false;
            for (QWidget* step : plan->findChildren<QWidget*>(QStringLiteral("planStep")))
                if (step->isVisibleTo(w.screen())) return true;
            return false;
        }));
        QStringList order;
        for (QWidget* at = back->nextInFocusChain(); at && at != back && order.size() < 60; at = at->nextInFocusChain())
            if ((at->focusPolicy() & Qt::TabFocus) && at->isVisibleTo(w.screen()) && w.screen()->isAncestorOf(at)) order << at->objectName();
        QVERIFY2(order.indexOf(QStringLiteral("planStep")) < order.indexOf(QStringLiteral("shareText")), qPrintable(order.join(',')));
        QVERIFY2(order.indexOf(QStringLiteral("topicToggle")) < order.indexOf(QStringLiteral("planStep")), qPrintable(order.join(',')));
        QVERIFY(w.world.shot(QStringLiteral("progress_generating")));
        // Once written, F5 brings the summary back.
        QUrl pin = w.world.apiRoot();
        pin.setPath(QStringLiteral("/__sandbox/weekly-summary"));
        awaitTask(resilient_http_shim::post(pin, {{"Content-Type", "application/json"}}, PlatformHttp::encode(Json{{"state", "ready"}})));
        QTest::keyClick(w.screen()->findChild<QWidget*>(QStringLiteral("progressRefresh")), Qt::Key_F5);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.loaded() && w.cardShows("weeklySummary", QStringLiteral("3 questions this week")); }, 20000));
    }

    void planStepShareAndReport() {
        ProgressWorld w;
        QVERIFY(w.world.ready());
        practiseCardiology();
        w.world.open(QStringLiteral("progressScreen"));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.loaded(); }, 20000));
        // On a busy machine the plan's card can be remade, or not laid out yet, when the step is
        // first found: a click that opened nothing is made again on the step on show.
        for (int tries = 0; tries < 3 && w.linked.isEmpty(); ++tries) {
            QPointer<QAbstractButton> step = w.inCard<QAbstractButton>("actionPlan", "planStep");
            QVERIFY(step);
            if (!SandboxScreenWorld::waitFor([&] { return SandboxScreenWorld::laidOut(step); }, 5000)) continue;
            QTest::mouseClick(step, Qt::LeftButton);
            SandboxScreenWorld::waitFor([&] { return !w.linked.isEmpty(); }, 2000);
        }
        QCOMPARE(w.linked, QStringList{QStringLiteral("notestopiclist")});

        QGuiApplication::clipboard()->clear();
        auto* shareTextButton = w.inCard<QAbstractButton>("shareProgress", "shareText");
        QVERIFY(shareTextButton);
        QTest::mouseClick(shareTextButton, Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([] { return QGuiApplication::clipboard()->text().startsWith(QStringLiteral("📈 Morventa ZQD Progress")); }, 5000));
        QVERIFY(QGuiApplication::clipboard()->text().contains(QStringLiteral("MCQs attempted: 3")));

        // The report: one page written to the temporary folder, then the share step, which on
        // this desktop says where the file is and opens it on request; the file stays.
        const QStringList before = QDir(QDir::tempPath()).entryList({QStringLiteral("morventa_progress_*.pdf")});
        auto* downloadReportButton = w.inCard<QAbstractButton>("shareProgress", "downloadReport");
        QVERIFY(downloadReportButton);
        QTest::mouseClick(downloadReportButton, Qt::LeftButton);
        QWidget* saved = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (saved = w.world.window()->findChild<QWidget*>(QStringLiteral("SavedFileSheet"))) && saved->isVisible(); }, 10000));
        QStringList made = QDir(QDir::tempPath()).entryList({QStringLiteral("morventa_progress_*.pdf")});
        for (const QString& old : before) made.removeAll(old);
        QCOMPARE(made.size(), 1);
        const QString path = QDir::tempPath() + QLatin1Char('/') + made.first();
        auto* place = saved->findChild<KitText*>(QStringLiteral("SavedFilePlace"));
        QVERIFY(place);
        QCOMPARE(place->text(), QStringLiteral("Saved in %1 as %2.").arg(QDir::toNativeSeparators(QDir::tempPath()), made.first()));
        QVERIFY(QGuiApplication::clipboard()->text().contains(path));
        QVERIFY(w.world.shot(QStringLiteral("report_saved_light")));

        QPdfDocument pdf;
        QCOMPARE(pdf.load(path), QPdfDocument::Error::None);
        QCOMPARE(pdf.pageCount(), 1);
        const QString text = pdf.getAllText(0).text();
        for (const char* heading : {"Monthly Progress", "% Ready", "MCQs attempted", "This week", "Last 7d", "MCQs answered", "Mocks taken", "Videos watched", "Study time", "Generated by"})
            QVERIFY2(text.contains(QLatin1String(heading)), heading);
        // The two value columns of "MCQs answered": this week and the last seven days both hold
        // the three answers given today.
        // The activity table reads line by line: the headings, then each caption over its two
        // values, this week and the last seven days; both hold the three answers given today.
        QStringList lines;
        for (const QString& line : text.split(QRegularExpression(QStringLiteral("[\\r\\n\\x{2029}\\x{2028}]+"))))
            if (!line.trimmed().isEmpty()) lines << line.trimmed();
        QVERIFY(lines.contains(QStringLiteral("This week Last 7d")));
        const qsizetype answered = lines.indexOf(QStringLiteral("MCQs answered"));
        QVERIFY(answered >= 0 && answered + 1 < lines.size());
        QCOMPARE(lines[answered + 1], QStringLiteral("3 3"));
        pdf.close();

        auto* open = saved->findChild<QWidget*>(QStringLiteral("SavedFileOpen"));
        QVERIFY(open);
        open->setFocus();
        QTest::keyClick(open, Qt::Key_Return);
        QWidget* viewer = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (viewer = w.world.window()->findChild<QWidget*>(QStringLiteral("pdfViewer"))) && viewer->isVisible(); }, 10000));
        QVERIFY(!w.screen()->findChild<ShareProgressCard*>()->busy());  // the share step is over
        w.world.back();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !w.world.window()->findChild<QWidget*>(QStringLiteral("pdfViewer")); }, 8000));
        QVERIFY(QFile::exists(path));
        QFile::remove(path);
    }
};

REGISTER_TEST(ProgressScreenTest);
#include "progress_screen_test.moc"
