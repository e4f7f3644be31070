#pragma once
// The practice player's window against the sandbox, shared by the player's and the solution
// screen's tests.
#include <QDateTime>
#include <QTest>
#include <functional>
#include <memory>

#include "app/helpers/clock.h"
#include "app/api_service/api_service.h"
#include "app/core/app_scope.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/service_roots.h"
#include "app/modules/shared_attempt/store/question_actions_api.h"
#include "app/core/module_registry.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/practice_player/view/practice_test_exam_screen.h"
#include "app/modules/shared_attempt/view/attempt_chrome_views.h"
#include "app/modules/shared_attempt/view/attempt_question_views.h"
#include "app/widgets/attempt/attempt_prev_next_fab.h"
#include "app/modules/shared_attempt/view/attempt_review_views.h"
#include "app/services/question_insights/distribution_insight_service.h"
#include "app/services/question_insights/question_stats_service.h"
#include "app/modules/shared_attempt/view/shared_attempt_screen.h"
#include "app/modules/reports_store/reports_store.h"
#include "app/modules/test_store/test_store.h"
#include "app/services/platform/exam_mode_service.h"
#include "app/services/storage/app_database.h"
#include "app/services/storage/box_store.h"
#include "app/services/storage/preferences.h"
#include "app/shell/navigator.h"
#include "app/widgets/bottom_toast.h"
#include "app/modules/review_queue/review_queue.h"
#include "tests/app/support/new_student.h"
#include "tests/app/support/attempt_services_on_disk.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/await_task.h"

namespace practice_player_module {
void registerModule(ModuleRegistry& registry);
}

using testing_support::awaitTask;

namespace practice_world {

const QString kExam = QStringLiteral("exam-card-t1");  // ten cardiology questions

// The practice player's window against the sandbox: the test store and the attempt services on
// this run's storage in scope, and the player's route.
struct PracticeWorld {
    testing_support::SandboxScreenWorld world;
    std::unique_ptr<QObject> owner = std::make_unique<QObject>();
    AttemptEngineServices* services = nullptr;
    TestCategoryStore* store = nullptr;

    // `moreModules` registers the routes of features shown inside the player (the error book's
    // reminder) beside the player's own.
    explicit PracticeWorld(bool dark = false, QSize size = {1000, 760}, const std::function<void(ModuleRegistry&)>& moreModules = {})
        : world(QStringLiteral("practice_player"), dark, size) {
        if (!world.ready()) return;
        services = testing_support::attemptServicesOnDisk(world.appSupport(), owner.get());
        store = new TestCategoryStore({}, owner.get());
        world.scope()->provideInstance<AttemptEngineServices>(QStringLiteral("AttemptEngineServices"), services);
        world.scope()->provideInstance<TestCategoryStore>(QStringLiteral("TestCategoryStore"), store);
        world.scope()->provideInstance<ReportsCategoryStore>(QStringLiteral("ReportsCategoryStore"), new ReportsCategoryStore({}, owner.get()));
        world.scope()->provideInstance<QuestionStatsService>(QStringLiteral("QuestionStatsService"),
                                                             new QuestionStatsService(nullptr, owner.get()));
        world.scope()->provideInstance<DistributionInsightService>(QStringLiteral("DistributionInsightService"),
                                                                   new DistributionInsightService(nullptr, owner.get()));
        world.scope()->provideInstance<ReadingPrefs>(QStringLiteral("ReadingPrefs"), new ReadingPrefs(nullptr, owner.get()));
        world.scope()->provideInstance<QuestionActionsApi>(QStringLiteral("QuestionActionsApi"), new QuestionActionsApi(nullptr, owner.get()));
        StartupSteps steps;
        ModuleRegistry registry(steps);
        practice_player_module::registerModule(registry);
        if (moreModules) moreModules(registry);
        world.useRoutes(registry.routes());
    }
    // Signs in as a student registered just now, who has bookmarked nothing (the demo student's
    // history has the paper's first questions bookmarked); false when the sandbox refused.
    bool signInAsNewStudent(const QString& phone) { return testing_support::signInAsNewStudent(QStringLiteral("Dr. New Practice"), phone); }
    ~PracticeWorld() {
        world.navigator().popUntil([](const auto&) { return false; });
        QTest::qWait(30);
        owner.reset();
        BoxStore::instance().closeAll();
        AppDatabase::instance().close();
    }

    // A new practice attempt of the cardiology test on the server.
    QString createAttempt() {
        const QString now = Clock::now().toUTC().toString(Qt::ISODate);
        return awaitTask(store->startCreateExam(kExam, now, now, true, QString(), QString()));
    }
    // What the timed exam screen leaves behind when a test is paused after three answers (Q1 B,
    // Q2 A as a guess, Q5 C marked for review) at Q6: the saved session with the paper, and the
    // three answers on the server.
    McqSessionState pauseTimedTest(const QString& attemptId) {
        awaitTask(store->onGetExamPaperDataApiCall(kExam, true));
        QList<test_data::TestData> questions;
        for (const ExamPaperDataModel& entry : store->examPaperData()) questions << practice_attempt_rules::fromPaperData(entry);
        if (questions.size() < 6) return {};
        TestExamPaperListModel paper;
        paper.sId = kExam;
        paper.examName = QStringLiteral("Cardiology Test 1");
        paper.timeDuration = QStringLiteral("00:10:00");
        paper.test = questions;
        McqSessionState state;
        state.sessionId = attemptId;
        state.userExamId = attemptId;
        state.sessionType = McqSessionType::test;
        state.startedAt = IsoInstant::now();
        state.totalQuestions = int(questions.size());
        for (const test_data::TestData& q : questions) state.questionIds << q.sId.value_or(QString());
        state.totalTimeLimitSeconds = 600;
        state.mockExamId = kExam;
        state.examName = *paper.examName;
        state.paperJson = QString::fromStdString(paper.toJson().dump());
        McqSessionPersistence& sessions = services->sessions();
        sessions.startSession(state);
        struct Given {
            int index;
            QString value;
            bool guess;
            bool marked;
        };
        for (const Given& g : {Given{0, "B", false, false}, Given{1, "A", true, false}, Given{4, "C", false, true}}) {
            const QString id = questions[g.index].sId.value_or(QString());
            sessions.updateAnswer(id, g.index, g.value, g.guess, g.marked);
            store->onAns(practice_attempt_rules::answerRecord(attemptId, id, g.value, 20'000, g.marked, g.guess));
        }
        sessions.updateCurrentIndex(5);
        sessions.markPaused();
        awaitTask(store->triggerAction());
        if (!allSaved()) return {};
        store->disposeStore();
        for (const McqSessionState& s : sessions.listResumable())
            if (s.sessionId == attemptId) return s;
        return {};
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
    // A signed-in GET of the sandbox's API; the reply's "data".
    Json get(const QString& path) {
        const QString token = Preferences::instance().getString(QStringLiteral("token")).value_or(QString());
        const HttpReply reply = testing_support::awaitTask(
            resilient_http_shim::get(QUrl(ServiceRoots::apiRoot() + path), HttpHeaders{{"Authorization", token.toUtf8()}}));
        return json_kit::valueAt(json_kit::parse(reply.body), "data");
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
T* firstShown(QWidget* root) {
    for (T* w : root->findChildren<T*>())
        if (w->isVisible()) return w;
    return nullptr;
}

}  // namespace practice_world
