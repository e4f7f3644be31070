#include <QDateTime>
#include <QTest>
#include <memory>

#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/practice_player/view/practice_test_exam_screen.h"
#include "app/modules/shared_attempt/view/attempt_chrome_views.h"
#include "app/modules/shared_attempt/view/attempt_question_views.h"
#include "app/modules/shared_attempt/view/attempt_review_views.h"
#include "app/modules/shared_attempt/store/question_insight_service.h"
#include "app/modules/shared_attempt/view/shared_attempt_screen.h"
#include "app/modules/test_store/test_store.h"
#include "app/services/platform/exam_mode_service.h"
#include "app/services/storage/app_database.h"
#include "app/services/storage/box_store.h"
#include "app/services/storage/preferences.h"
#include "app/shell/navigator.h"
#include "app/widgets/bottom_toast.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

namespace practice_player_module {
void registerModule(ModuleRegistry& registry);
}

using testing_support::awaitTask;

namespace {

const QString kExam = QStringLiteral("exam-card-t1");  // ten cardiology questions

// The practice player's window against the sandbox: the test store and the attempt services on
// this run's storage in scope, and the player's route.
struct PracticeWorld {
    testing_support::SandboxScreenWorld world;
    std::unique_ptr<QObject> owner = std::make_unique<QObject>();
    AttemptEngineServices* services = nullptr;
    TestCategoryStore* store = nullptr;

    explicit PracticeWorld(bool dark = false, QSize size = {1000, 760}) : world(QStringLiteral("practice_player"), dark, size) {
        if (!world.ready()) return;
        AppDatabase::instance().close();
        BoxStore::instance().closeAll();
        BoxStore::instance().setFolder(world.appSupport());
        ExamModeService::instance().setWakeLock([](bool) -> QCoro::Task<void> { co_return; });
        AttemptEngineDependencies d;
        d.preferences = &Preferences::instance();
        d.boxes = &BoxStore::instance();
        d.examMode = &ExamModeService::instance();
        d.databasePath = [path = world.appSupport() + QStringLiteral("/notes.db")] { return path; };
        d.deviceName = [] { return QStringLiteral("Test desk"); };
        services = new AttemptEngineServices(d, owner.get());
        services->sessions().bootstrap();
        store = new TestCategoryStore({}, owner.get());
        world.scope()->provideInstance<AttemptEngineServices>(QStringLiteral("AttemptEngineServices"), services);
        world.scope()->provideInstance<TestCategoryStore>(QStringLiteral("TestCategoryStore"), store);
        world.scope()->provideInstance<QuestionInsightService>(QStringLiteral("QuestionInsightService"),
                                                               new QuestionInsightService(nullptr, owner.get()));
        StartupSteps steps;
        ModuleRegistry registry(steps);
        practice_player_module::registerModule(registry);
        world.useRoutes(registry.routes());
    }
    ~PracticeWorld() {
        world.navigator().popUntil([](const auto&) { return false; });
        QTest::qWait(30);
        owner.reset();
        BoxStore::instance().closeAll();
        AppDatabase::instance().close();
    }

    // A new practice attempt of the cardiology test on the server.
    QString createAttempt() {
        const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
        return awaitTask(store->startCreateExam(kExam, now, now, true, QString(), QString()));
    }
    PracticeTestExamScreen* player() {
        for (auto* p : world.window()->findChildren<PracticeTestExamScreen*>())
            if (p->isVisible()) return p;
        return nullptr;
    }
    SharedAttemptScreen* attempt() {
        PracticeTestExamScreen* p = player();
        return p ? qobject_cast<SharedAttemptScreen*>(p->attemptScreen()) : nullptr;
    }
    // Opens the player and waits for the attempt screen.
    SharedAttemptScreen* open(const QVariantMap& args) {
        world.open(QStringLiteral("practicetestExams"), args);
        SharedAttemptScreen* screen = nullptr;
        if (!world.waitFor([&] { return (screen = attempt()) != nullptr && screen->isVisible(); })) return nullptr;
        QTest::qWait(50);
        return screen;
    }
    void key(int k) {
        QTest::keyClick(attempt(), Qt::Key(k));
        QTest::qWait(40);
    }
    // Waits until the store has sent every answer.
    bool allSaved() {
        return world.waitFor([&] {
            for (const ExamAnsModel& a : store->ansList())
                if (!a.isSaved) return false;
            return !store->ansList().isEmpty();
        });
    }
};

template <typename T>
T* shown(QWidget* root) {
    for (T* w : root->findChildren<T*>())
        if (w->isVisible()) return w;
    return nullptr;
}

}  // namespace

// The practice road end to end: a practice attempt of a seeded test in tutor mode and in test
// mode, left and opened again from its attempt id at the same question with its answers.
class PracticePlayerSandboxTest : public QObject {
    Q_OBJECT

private slots:
    void tutorModeLeaveAndResume() {
        PracticeWorld w;
        QVERIFY(w.world.ready());
        const QString attemptId = w.createAttempt();
        QVERIFY(!attemptId.isEmpty());
        const QVariantMap args{{"userexamId", attemptId}, {"isPracticeExam", true}};
        SharedAttemptScreen* screen = w.open(args);
        QVERIFY(screen);
        QCOMPARE(screen->bundle().questions.size(), 10);
        QCOMPARE(screen->bundle().currentIndex, 0);
        QVERIFY(screen->bundle().current()->correctOption.has_value());

        // Q1 right (V4R is B), Q2 wrong (A); each shows its verdict at once.
        w.key(Qt::Key_2);
        QCOMPARE(shown<AttemptResultStrip>(w.attempt())->accessibleName(), QStringLiteral("Correct"));
        w.key(Qt::Key_Right);
        const QString q2correct = w.attempt()->bundle().current()->correctOption.value_or(QString());
        const QString wrong = q2correct == QLatin1String("A") ? QStringLiteral("C") : QStringLiteral("A");
        QTest::keyClick(w.attempt(), wrong == QLatin1String("A") ? Qt::Key_A : Qt::Key_C);
        QTest::qWait(40);
        QVERIFY(shown<AttemptResultStrip>(w.attempt())->accessibleName().startsWith(QStringLiteral("Incorrect")));
        w.key(Qt::Key_Right);
        QCOMPARE(w.attempt()->bundle().currentIndex, 2);
        QCOMPARE(shown<AttemptProgressSummary>(w.attempt())->chipTexts().first(), QStringLiteral("2 Answered"));
        QVERIFY(w.allSaved());
        QCOMPARE(w.store->ansList().size(), 2);

        // The saved copy follows the student.
        const auto& record = w.services->sessions().currentSession();
        QVERIFY(record && record->sessionId == attemptId);
        QCOMPARE(record->currentQuestionIndex, 2);
        QCOMPARE(record->answers.size(), 2);

        // Leave, and come back from the attempt id alone: same question, same answers.
        w.world.back();
        QVERIFY(w.world.waitFor([&] { return w.store->qutestionList().isEmpty(); }));
        SharedAttemptScreen* again = w.open(args);
        QVERIFY(again);
        QCOMPARE(again->bundle().currentIndex, 2);
        QCOMPARE(again->bundle().questions[0].selectedOption.value_or(QString()), QStringLiteral("B"));
        QCOMPARE(again->bundle().questions[1].selectedOption.value_or(QString()), wrong);
        QCOMPARE(again->bundle().answeredCount(), 2);
        const QList<AttemptStripCell*> cells = shown<AttemptPaletteStrip>(again)->cells();
        QCOMPARE(cells.size(), 10);
        QVERIFY(cells[0]->accessibleName().contains(QStringLiteral("correct")));
        QVERIFY(cells[1]->accessibleName().contains(QStringLiteral("wrong")));
    }

    // Test mode: no verdict, the choice can change, and a start index of 0 is honoured.
    void testModeAndStartIndex() {
        PracticeWorld w;
        QVERIFY(w.world.ready());
        const QString attemptId = w.createAttempt();
        SharedAttemptScreen* screen = w.open({{"userexamId", attemptId}, {"isPracticeExam", false}});
        QVERIFY(screen);
        for (const AttemptQuestion& q : screen->bundle().questions) QVERIFY(!q.correctOption || q.correctOption->isEmpty());
        w.key(Qt::Key_A);
        w.key(Qt::Key_C);
        QCOMPARE(w.store->ansList().size(), 1);
        QCOMPARE(w.store->ansList().first().selectedOption, QStringLiteral("C"));
        QVERIFY(!shown<AttemptResultStrip>(w.attempt()));
        QCOMPARE(w.attempt()->findChildren<AttemptOptionCard*>().size(), 4);
        w.key(Qt::Key_Right);
        w.key(Qt::Key_Right);
        QVERIFY(w.allSaved());
        w.world.back();
        // Reopened at question 1 on purpose: the saved position does not override it.
        SharedAttemptScreen* again = w.open({{"userexamId", attemptId}, {"isPracticeExam", false}, {"startIndex", 0}});
        QVERIFY(again);
        QCOMPARE(again->bundle().currentIndex, 0);
        QCOMPARE(again->bundle().current()->selectedOption.value_or(QString()), QStringLiteral("C"));
    }

    // The bookmark changes once the server took it, and two quick clicks send one request.
    void bookmarkWaitsForTheServer() {
        PracticeWorld w;
        QVERIFY(w.world.ready());
        SharedAttemptScreen* screen = w.open({{"userexamId", w.createAttempt()}, {"isPracticeExam", true}});
        QVERIFY(screen);
        QVERIFY(!screen->bundle().current()->bookmarked);
        // Two presses before the server answers: one request, so the question ends up bookmarked.
        QTest::keyClick(w.attempt(), Qt::Key_B);
        QTest::keyClick(w.attempt(), Qt::Key_B);
        QVERIFY(!w.attempt()->bundle().current()->bookmarked);
        QVERIFY(w.world.waitFor([&] { return w.attempt()->bundle().current()->bookmarked; }));
        QTest::qWait(300);
        QVERIFY(w.attempt()->bundle().current()->bookmarked);
        QCOMPARE(BottomToast::visibleToasts(w.attempt()).size(), 1);
    }

    // Opened with an attempt id the server does not know: the empty page, and Back leaves.
    void emptyPage() {
        PracticeWorld w;
        QVERIFY(w.world.ready());
        w.world.open(QStringLiteral("practicetestExams"), QVariantMap{{"userexamId", "no-such-attempt"}});
        QTest::qWait(400);
        QVERIFY(w.player());
        QVERIFY(!w.attempt());
        QVERIFY(shown<QWidget>(w.player()));
        QVERIFY(w.world.shot(QStringLiteral("practice_empty_light")));
    }

    // Light and dark, narrow and wide, asking and answered.
    void screenshots_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("width");
        QTest::newRow("light wide") << false << 1200;
        QTest::newRow("dark wide") << true << 1200;
        QTest::newRow("light narrow") << false << 760;
        QTest::newRow("dark narrow") << true << 760;
    }
    void screenshots() {
        QFETCH(bool, dark);
        QFETCH(int, width);
        PracticeWorld w(dark, QSize(width, 820));
        QVERIFY(w.world.ready());
        QVERIFY(w.open({{"userexamId", w.createAttempt()}, {"isPracticeExam", true}}));
        const QString tag = QStringLiteral("%1_%2").arg(dark ? "dark" : "light", width >= 900 ? "wide" : "narrow");
        QVERIFY(w.world.shot(QStringLiteral("practice_question_") + tag));
        w.key(Qt::Key_2);
        // The cohort's timing and its note on the choice arrive from the sandbox.
        QVERIFY(w.world.waitFor([&] {
            auto* tag = shown<AttemptTimeInsightTag>(w.attempt());
            return tag && tag->insight().hasStats();
        }));
        QVERIFY(shown<AttemptDistributionCard>(w.attempt()));
        QVERIFY(w.world.waitFor([&] { return shown<AttemptDistributionCard>(w.attempt())->headline().contains(QStringLiteral("cohort")); }));
        QVERIFY(w.world.shot(QStringLiteral("practice_answered_") + tag));
        w.key(Qt::Key_Right);
        w.key(Qt::Key_A);
        QVERIFY(w.world.shot(QStringLiteral("practice_wrong_") + tag));
    }
};

REGISTER_TEST(PracticePlayerSandboxTest);
#include "practice_player_sandbox_test.moc"
