#include <QAbstractButton>
#include <QTest>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/continue_learning/view/continue_watching_screen.h"
#include "app/modules/custom_tests/store/custom_exam_session.h"
#include "app/modules/dashboard/view/home_paused_row.h"
#include "app/modules/mcq_bank/view/mcq_bank_continue_strip.h"
#include "app/modules/practice_player/store/practice_attempt_rules.h"
#include "app/shell/navigator.h"
#include "app/widgets/bottom_toast.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/test_registry.h"
#include "tests/support/today_offset.h"

namespace attempt_engine_module {
void registerModule(ModuleRegistry& registry);
}
namespace dashboard_module {
void registerModule(ModuleRegistry& registry);
}
namespace continue_learning_module {
void registerModule(ModuleRegistry& registry);
}

using testing_support::SandboxScreenWorld;

namespace {

constexpr int kQuestions = 6;
constexpr int kAt = 3;  // the question the student stopped at (0-based)

QList<test_data::TestData> paperQuestions() {
    QList<test_data::TestData> out;
    for (int i = 0; i < kQuestions; ++i) {
        test_data::TestData q;
        q.sId = QStringLiteral("q-card-%1").arg(i + 1, 3, 10, QLatin1Char('0'));
        q.questionText = QStringLiteral("Stem %1").arg(i + 1);
        q.questionNumber = i + 1;
        out << q;
    }
    return out;
}

TestExamPaperListModel paper(const QString& name, const std::optional<QString>& id = std::nullopt) {
    TestExamPaperListModel p;
    p.sId = id;
    p.examName = name;
    p.test = paperQuestions();
    p.day = QStringLiteral("0");
    return p;
}

// Two answers given and the student on question kAt, as the attempt screens leave a session.
McqSessionState progressed(McqSessionState s) {
    for (int i = 0; i < 2; ++i) {
        McqQuestionAnswer a;
        a.questionId = QStringLiteral("q-card-%1").arg(i + 1, 3, 10, QLatin1Char('0'));
        a.questionIndex = i;
        a.selectedOptionId = QStringLiteral("A");
        s.answers << a;
    }
    s.currentQuestionIndex = kAt;
    s.elapsedSeconds = s.wallClockElapsedSeconds = 47;
    s.pausedAt = IsoInstant::fromMs(Clock::nowMs() - testing_support::todayOffset(60'000));
    return s;
}

// The practice player's record, from the arguments its caller opens it with.
McqSessionState practiceRecord(const QVariantMap& args, bool fromAttempt = false) {
    practice_attempt_rules::Launch l = practice_attempt_rules::Launch::fromArguments(args);
    if (fromAttempt) l.paper = practice_attempt_rules::paperFromAttempt(l, paperQuestions());
    return practice_attempt_rules::sessionRecord(l, QDateTime::currentDateTime());
}

// Each kind of paused session as the screen that pauses it saves it.
McqSessionState sessionOf(const QString& kind) {
    McqSessionState s;
    if (kind == QLatin1String("timed test")) {
        s.sessionId = s.sessionId = QStringLiteral("ue-timed");
        s.userExamId = s.sessionId;
        s.sessionType = McqSessionType::test;
        s.examName = QStringLiteral("Cardiology Test 1");
        s.mockExamId = QStringLiteral("exam-card-t1");
        s.totalQuestions = kQuestions;
        s.totalTimeLimitSeconds = 900;
        s.startedAt = IsoInstant::fromMs(Clock::nowMs() - 120'000);
    } else if (kind == QLatin1String("practice of a test")) {
        s = practiceRecord({{"testData", QVariant::fromValue(paper("Cardiology Test 1", QStringLiteral("exam-card-t1")))},
                            {"userexamId", "ue-practice"}, {"isPracticeExam", true}, {"id", "exam-card-t1"}, {"type", "topic"}});
    } else if (kind == QLatin1String("bookmark practice")) {
        // The bookmarks hub opens the practice by its attempt alone.
        s = practiceRecord({{"userexamId", "ue-bookmarks"}, {"isPracticeExam", true}, {"queNo", 0}, {"fromPallete", false},
                            {"type", "topic"}, {"isCustom", false}, {"isAll", false}, {"title", "Bookmarked MCQs"}},
                           true);
    } else if (kind == QLatin1String("module practice")) {
        s = practiceRecord({{"testData", QVariant::fromValue(paper("Daily practice"))}, {"userexamId", "ue-module"},
                            {"isPracticeExam", true}, {"id", "mod-1"}, {"isAll", true}, {"isCustom", true}, {"mainId", "mod-1"}});
    } else if (kind == QLatin1String("module reattempt practice")) {
        s = practiceRecord({{"testData", QVariant::fromValue(paper("Daily practice \u00B7 Reattempt (skipped)"))},
                            {"userexamId", "ue-reattempt"}, {"isPracticeExam", true}, {"id", "mod-re"}, {"isAll", false},
                            {"isCustom", true}, {"isFromBookmarks", true}, {"mainId", "mod-re"}, {"type", "Custom"}});
    } else if (kind == QLatin1String("custom test")) {
        custom_exam_session::Launch l;
        l.userExamId = QStringLiteral("ue-custom");
        l.moduleId = QStringLiteral("ct-1");
        s = custom_exam_session::newSession(l, IsoInstant::now());
        s.examName = QStringLiteral("My renal test");
        s.totalQuestions = kQuestions;
    } else if (kind == QLatin1String("mock")) {
        s.sessionId = QStringLiteral("ue-mock");
        s.userExamId = s.sessionId;
        s.sessionType = McqSessionType::mock;
        s.examName = QStringLiteral("Grand Mock 1");
        s.mockExamId = QStringLiteral("mock-grand-1");
        s.totalQuestions = kQuestions;
        s.totalTimeLimitSeconds = 3600;
        s.startedAt = IsoInstant::fromMs(Clock::nowMs() - 120'000);
    } else if (kind == QLatin1String("challenge")) {
        s.sessionId = QStringLiteral("ue-challenge");
        s.userExamId = s.sessionId;
        s.sessionType = McqSessionType::challenge;
        s.examName = QStringLiteral("Daily challenge");
        s.mockExamId = QStringLiteral("exam-card-t1");
        s.totalQuestions = kQuestions;
    }
    return progressed(s);
}

// The window: the attempt engine's services as the module registers them, a page for each
// place that lists paused sessions, and the library's route.
struct TableWorld {
    SandboxScreenWorld world{QStringLiteral("resume_table"), false, {1100, 800}};
    TableWorld() {
        if (!world.ready()) return;
        StartupSteps steps;
        ModuleRegistry registry(steps);
        dashboard_module::registerModule(registry);
        attempt_engine_module::registerModule(registry);
        continue_learning_module::registerModule(registry);
        QList<RouteRow> rows;
        for (const RouteRow& row : registry.routes())
            if (row.name == QLatin1String("continueWatchingScreen")) rows << row;
        rows << RouteRow{QStringLiteral("placePage"), ArgumentShape::any, RouteTransition::instant, true,
                         [](const RouteArgs& a) -> QWidget* {
                             const QString place = a.map().value(QStringLiteral("place")).toString();
                             auto* page = new QWidget;
                             page->setObjectName(QStringLiteral("placePage"));
                             auto* col = new QVBoxLayout(page);
                             if (place == QLatin1String("home paused row")) col->addWidget(new HomePausedRow(page));
                             if (place == QLatin1String("MCQ bank cards")) col->addWidget(new McqBankContinueStrip(page));
                             if (place == QLatin1String("MCQ bank banner")) col->addWidget(attempt_engine::createPausedExamBanner(page));
                             col->addStretch(1);
                             return page;
                         },
                         {}};
        world.useRoutes(rows);
        attempts()->sessions().bootstrap();
    }
    AttemptEngineServices* attempts() const { return world.scope()->get<AttemptEngineServices>(); }
    void clear() {
        world.navigator().popUntil([](const auto&) { return false; });
        QTest::qWait(30);
        for (const McqSessionState& s : attempts()->sessions().listResumable()) attempts()->sessions().deleteSessionById(s.sessionId);
        attempts()->resume().setPendingResume(std::nullopt);
        world.opened.clear();
    }
    bool stored(const QString& id) {
        for (const McqSessionState& s : attempts()->sessions().listResumable())
            if (s.sessionId == id) return true;
        return false;
    }
    // The visible "Resume …" control of the place (a card's, a banner row's, a sheet row's).
    QAbstractButton* resumeControl() const {
        for (QAbstractButton* b : world.window()->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->accessibleName().startsWith(QLatin1String("Resume ")) && SandboxScreenWorld::laidOut(b)) return b;
        return nullptr;
    }
    QString toast() const {
        for (auto* t : BottomToast::visibleToasts(world.window()))
            if (t) return t->message();
        return {};
    }
};

// What a place did with a press of "Resume": the route it opened, the message it showed, the
// session it deleted, or nothing.
struct Outcome {
    QString what;  // "route:<name>", "message:<text>", "deleted", "not offered", "nothing"
    QVariantMap arguments;
};

}  // namespace

// Every kind of paused session the program saves (each as its own screen saves it) against
// every place that offers to resume it: each press of "Resume" opens the session's screen with
// that session handed over (its attempt, its questions, where it stopped), or shows the message
// its place gives for a kind it cannot open, or deletes a challenge, or the place does not offer
// it; never nothing.
class ResumeTableTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TableWorld> w_;

    Outcome press(const McqSessionState& session, const QString& place) {
        TableWorld& w = *w_;
        if (place == QLatin1String("launch sheet")) {
            // The launch prompt's choice and route (it is offered once per run).
            const std::optional<McqSessionState> offered = SessionResumeService::pickLaunchCandidate({session});
            if (!offered) return {QStringLiteral("not offered"), {}};
            const auto route = SessionResumeService::launchRoute(*offered, SessionResumeService::savedPaper(*offered));
            if (!route) return {QStringLiteral("message:") + SessionResumeService::noRouteMessage(*offered), {}};
            w.attempts()->resume().setPendingResume(*offered);
            return {QStringLiteral("route:") + route->name, route->arguments};
        }
        if (place == QLatin1String("See all")) {
            w.world.open(QStringLiteral("continueWatchingScreen"),
                         QVariantMap{{"tab", session.sessionType == McqSessionType::mock ? "mocks" : "mcq"}});
        } else {
            w.world.open(QStringLiteral("placePage"), QVariantMap{{"place", place == QLatin1String("paused sessions sheet") ? QString() : place}});
            if (place == QLatin1String("paused sessions sheet"))
                startTask(QStringLiteral("sheet"), attempt_engine::showPausedSessionsSheet(w.world.navigator().topPage()));
            // The bank's home loads its strip once the strip is in the window (and its scope).
            if (auto* strip = w.world.window()->findChild<McqBankContinueStrip*>()) strip->load();
        }
        if (!SandboxScreenWorld::waitFor([&] { return w.resumeControl() != nullptr; }, 2500)) return {QStringLiteral("not offered"), {}};
        QTest::mouseClick(w.resumeControl(), Qt::LeftButton);
        SandboxScreenWorld::waitFor([&] { return !w.world.opened.isEmpty() || !w.toast().isEmpty() || !w.stored(session.sessionId); }, 4000);
        if (!w.world.opened.isEmpty()) return {QStringLiteral("route:") + w.world.opened.last().first, w.world.opened.last().second};
        if (!w.stored(session.sessionId)) return {QStringLiteral("deleted"), {}};
        if (!w.toast().isEmpty()) return {QStringLiteral("message:") + w.toast(), {}};
        return {QStringLiteral("nothing"), {}};
    }

    // The screen behind the route reads the arguments as the same attempt, at its question,
    // with the saved session handed over.
    void verifyHandedOver(const McqSessionState& s, const Outcome& o) {
        const std::optional<McqSessionState>& pending = w_->attempts()->resume().pendingResume();
        QVERIFY2(pending && pending->sessionId == s.sessionId, "the session is handed over");
        QCOMPARE(pending->answers.size(), s.answers.size());
        const QString route = o.what.mid(6);
        if (route == QLatin1String("practicetestExams")) {
            const practice_attempt_rules::Launch l = practice_attempt_rules::Launch::fromArguments(o.arguments);
            QCOMPARE(l.userExamId, s.userExamId.value_or(s.sessionId));
            QCOMPARE(l.paperQuestions().size(), kQuestions);
            QCOMPARE(practice_attempt_rules::startQuestion(l, l.paperQuestions()), kAt);
            QCOMPARE(l.fromBookmarks, s.sessionType == McqSessionType::bookmarkPractice);
            // Saved again as the same kind of session.
            QCOMPARE(practice_attempt_rules::sessionRecord(l, QDateTime::currentDateTime()).sessionType, s.sessionType);
        } else if (route == QLatin1String("examScreen")) {
            QCOMPARE(o.arguments.value("userexamId").toString(), s.userExamId.value_or(s.sessionId));
            QCOMPARE(o.arguments.value("id").toString(), s.mockExamId.value_or(QString()));
        } else if (route == QLatin1String("customTestExams")) {
            const custom_exam_session::Launch l = custom_exam_session::Launch::fromArguments(o.arguments);
            QCOMPARE(l.moduleId, s.customModuleId.value_or(QString()));
            QVERIFY(l.isResume);
        } else if (route == QLatin1String("allselecttestlist")) {
            QCOMPARE(o.arguments.value("id").toString(), s.mockExamId.value_or(QString()));
        }
    }

private slots:
    void initTestCase() {
        w_ = std::make_unique<TableWorld>();
        if (!w_->world.ready()) QSKIP("the sandbox did not start");
    }
    void cleanupTestCase() { w_.reset(); }

    void eachPlaceResumesEachKind_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("expected");
        const QString launchMessage = QStringLiteral("message:Couldn't open this session automatically. Open \"My renal test\" from the MCQ Bank to resume.");
        // kind → the outcome at each place, in the order of `places`.
        const QStringList places{"home paused row", "MCQ bank cards", "MCQ bank banner", "paused sessions sheet", "See all", "launch sheet"};
        const QList<std::pair<QString, QStringList>> table{
            {"timed test", {"route:examScreen", "route:examScreen", "route:examScreen", "route:examScreen", "route:examScreen", "route:examScreen"}},
            {"practice of a test", {"route:practicetestExams", "route:practicetestExams", "route:practicetestExams", "route:practicetestExams", "route:practicetestExams", "not offered"}},
            {"bookmark practice", {"route:practicetestExams", "route:practicetestExams", "route:practicetestExams", "route:practicetestExams", "route:practicetestExams", "not offered"}},
            {"module practice", {"route:practicetestExams", "route:practicetestExams", "route:practicetestExams", "route:practicetestExams", "route:practicetestExams", "not offered"}},
            {"module reattempt practice", {"route:practicetestExams", "route:practicetestExams", "route:practicetestExams", "route:practicetestExams", "route:practicetestExams", "not offered"}},
            {"custom test", {"route:customTestExams", "route:customTestExams", "route:customTestExams", "route:customTestExams", "route:customTestExams", launchMessage}},
            // The places that list sessions among other work open a mock on its exam page; the
            // paused-exam views open its attempt.
            {"mock", {"route:allselecttestlist", "not offered", "route:testMasterExams", "route:testMasterExams", "route:allselecttestlist", "route:allselecttestlist"}},
            {"challenge", {"deleted", "not offered", "deleted", "deleted", "deleted", "not offered"}},
        };
        for (const auto& [kind, outcomes] : table)
            for (int i = 0; i < places.size(); ++i)
                QTest::newRow(qPrintable(kind + QStringLiteral(" / ") + places[i])) << kind << places[i] << outcomes[i];
    }
    void eachPlaceResumesEachKind() {
        QFETCH(QString, kind);
        QFETCH(QString, place);
        QFETCH(QString, expected);
        w_->clear();
        const McqSessionState s = sessionOf(kind);
        QVERIFY2(!s.sessionId.isEmpty(), qPrintable(kind));
        w_->attempts()->sessions().startSession(s);
        w_->attempts()->sessions().releaseSession(s.sessionId);
        const Outcome o = press(s, place);
        QCOMPARE(o.what, expected);
        if (o.what.startsWith(QLatin1String("route:"))) verifyHandedOver(s, o);
    }
};

REGISTER_TEST(ResumeTableTest);
#include "resume_table_test.moc"
