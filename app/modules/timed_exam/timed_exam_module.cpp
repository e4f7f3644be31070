#include <QCoreApplication>

#include "app/core/module_registry.h"
#include "app/modules/timed_exam/timed_exam.h"
#include "app/modules/timed_exam/store/custom_analysis_refresher.h"
#include "app/modules/timed_exam/store/held_test_submissions.h"
#include "app/modules/timed_exam/store/sectioned_resume.h"
#include "app/services/storage/preferences.h"
#include "app/services/sync/offline_queue.h"
#include "app/modules/timed_exam/view/exam_screen.h"
#include "app/modules/timed_exam/view/instruction_screen.h"
#include "app/modules/timed_exam/view/kept_test_report_opener.h"
#include "app/modules/timed_exam/view/test_exam_screen.h"
#include "app/modules/timed_exam/view/test_instruction_screen.h"
#include "app/services/cache/account_reset.h"
#include "app/widgets/kit_host.h"

namespace timed_exam_module {
namespace {

// A store the bookmark tests answer for the exam: a test the student made, resumed after a
// restart, is handed in before anything opened that module, and without its report opener the
// exam would close onto the page beneath with no report. Named here with no store, the first
// lookup loads that module; a module that registered it already keeps its own.
template <typename T>
void nameForItsModule(const QString& name) {
    if (AppScope().isRegistered(name)) return;
    AppScope::registerDefault<T>(name, [](AppScope&) -> T* { return nullptr; });
}

}  // namespace

void registerModule(ModuleRegistry& registry) {
    // A section-wise test left part-way is the student's unsent work: a sign-out holds it.
    AccountDataRegistry::declare(TestSectionedResume::accountData());
    // One exam store for the program; every attempt starts by resetting it.
    registry.addStore<ExamStore>(QStringLiteral("ExamStore"), [](AppScope&) {
        auto* store = new ExamStore(ExamStoreBackend::production(), QCoreApplication::instance());
        // The leaving student's attempt is never shown to the next one.
        AccountReset::watch(store, [store] { store->disposeStore(); });
        return store;
    });
    // Submissions of timed tests that wait for the server, kept on disk for their students.
    registry.addStore<HeldTestSubmissions>(QStringLiteral("HeldTestSubmissions"), [](AppScope&) {
        auto* held = new HeldTestSubmissions(Preferences::instance(), HeldTestSubmissions::Backend::production(), QCoreApplication::instance());
        // The queue emptied (the server is back): the held submissions can follow their answers.
        QObject::connect(&OfflineQueue::instance(), &OfflineQueue::pendingCountChanged, held, [held](int pending) {
            if (pending == 0) held->sendAll();
        });
        return held;
    });
    // The plain leave question until the mock attempt, which registers the real dialog under
    // this name, loads on this first lookup.
    registry.addStore<MockExitDialogProvider>(QStringLiteral("MockExitDialogProvider"), [](AppScope&) -> MockExitDialogProvider* { return nullptr; });
    nameForItsModule<KeptTestReportOpener>(QStringLiteral("KeptTestReportOpener"));
    nameForItsModule<CustomAnalysisRefresher>(QStringLiteral("CustomAnalysisRefresher"));
    registry.addRoutes({
        // The classic timed test: a custom module's test, and the palettes that reopen it at a
        // chosen question with the countdown carried over.
        RouteRow{QStringLiteral("testExams"), ArgumentShape::map, RouteTransition::slide, true,
                 [](const RouteArgs& args) -> QWidget* { return new TestExamScreen(ClassicTestLaunch::fromArguments(args.map())); },
                 [](const RouteArgs& args) {
                     args.checkOptional({.texts = {"userexamId", "id", "type"}, .booleans = {"isPracticeExam", "fromPallete"}, .integers = {"queNo"}});
                 }},
        // The timed attempt of a mock or a hub test (also the hub's crash resume); carries its
        // settings so the submission can find it on the stack.
        RouteRow{QStringLiteral("examScreen"), ArgumentShape::map, RouteTransition::platform, true,
                 [](const RouteArgs& args) -> QWidget* { return new ExamScreen(ExamLaunch::fromArguments(args.map())); }, {}},
        // The briefing before a linear mock: "testData" (the paper), "type", "showPredictive".
        RouteRow{QStringLiteral("instructionScreen"), ArgumentShape::map, RouteTransition::platform, true,
                 [](const RouteArgs& args) -> QWidget* {
                     return new InstructionScreen(args.text(QStringLiteral("type")), args.model<TestExamPaperListModel>(QStringLiteral("testData")),
                                                  args.optBoolean(QStringLiteral("showPredictive")).value_or(false));
                 },
                 {}},
        // The page before a timed MCQ test, as the test hub opens it: "type", "testExamPaperListModel",
        // "id" (the hub's), "userExamType", "userExamId".
        RouteRow{QStringLiteral("testInstructionScreen"), ArgumentShape::map, RouteTransition::platform, true,
                 [](const RouteArgs& args) -> QWidget* { return new TestInstructionScreen(TestInstructionScreen::Inputs::fromArguments(args.map())); },
                 {}},
    });
}

}  // namespace timed_exam_module

namespace timed_exam {

QCoro::Task<QVariant> openExamScreen(QWidget* context, ExamLaunch launch) {
    auto opened = kit_host::pushPage(context, new ExamScreen(std::move(launch)), QStringLiteral("examScreen"));
    co_return co_await std::move(opened);
}

}  // namespace timed_exam
