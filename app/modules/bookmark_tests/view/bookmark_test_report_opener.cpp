#include "app/modules/bookmark_tests/view/bookmark_test_report_opener.h"

#include "app/api_service/api_service.h"
#include "app/core/app_scope.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/models/my_custom_test_list_model.h"
#include "app/core/task_starter.h"
#include "app/modules/bookmark_tests/bookmark_tests.h"
#include "app/modules/bookmark_tests/view/book_analysis_screen.h"
#include "app/modules/bookmark_tests/view/bookmark_exam_screen.h"
#include "app/shell/navigator.h"
#include "app/widgets/kit_host.h"

namespace {

// The launcher of the test handed in, as its list opens it: a custom module's with the name,
// count and time the student's module list gives it.
QCoro::Task<BookmarkLaunch> launcherOf(KeptTestReportOpener::Submitted submitted) {
    BookmarkLaunch launch;
    launch.type = submitted.type;
    launch.testId = submitted.testId;
    launch.title = submitted.title;
    launch.isAll = submitted.isAllQSolve;
    launch.isCustom = submitted.type == QLatin1String("Custom");
    if (!launch.isCustom || launch.testId.isEmpty()) co_return launch;
    try {
        ApiService api;
        auto list = api.customTestList();
        const auto modules = co_await std::move(list);
        for (const auto& m : modules.data.value_or(QList<my_custom_test_list_model::Data>{})) {
            if (m.sId.value_or(QString()) != launch.testId) continue;
            if (m.testName && !m.testName->isEmpty()) launch.title = *m.testName;
            launch.duration = m.timeDuration.value_or(QString());
            launch.questionCount = QString::number(m.numberOfQuestions.value_or(0));
        }
    } catch (const std::exception&) {
        // Offline: the launcher reads the test's analysis for the rest.
    }
    co_return launch;
}

// The hand-in the server refused, asked again from the analysis page: once the server has it the
// attempt is handed in, no longer one to resume. Answers still queued keep it refused (they go
// first, when the server takes them).
QCoro::Task<bool> handInAgain(KeptTestReportOpener::Submitted submitted, QPointer<AttemptEngineServices> services) {
    auto handIn = submitted.type == QLatin1String("Custom")
                      ? HeldTestSubmissions::handInCustomTest(nullptr, submitted.userExamId, submitted.testId, submitted.timeUsedSeconds)
                      : HeldTestSubmissions::handInBookmarkTest(nullptr, submitted.userExamId, submitted.type, submitted.testId, submitted.isAllQSolve);
    const HeldTestSubmissions::CustomHandIn outcome = co_await std::move(handIn);
    if (outcome.handedIn && services) services->sessions().deleteSessionById(submitted.userExamId);
    co_return outcome.handedIn;
}

}  // namespace

BookmarkTestReportOpener::BookmarkTestReportOpener(BookmarkNewStore* store, QObject* parent) : KeptTestReportOpener(parent), store_(store) {}

void BookmarkTestReportOpener::openReport(QWidget* over, const Submitted& submitted) {
    startTask(QStringLiteral("bookmark test report"), open(QPointer<QWidget>(over), submitted));
}

bool BookmarkTestReportOpener::isLauncherOf(const QWidget* page, const Submitted& submitted) {
    const auto* launcher = qobject_cast<const BookmarkExamScreen*>(page);
    return launcher && launcher->launch().type == submitted.type && launcher->launch().testId == submitted.testId;
}

QCoro::Task<void> BookmarkTestReportOpener::open(QPointer<QWidget> over, Submitted submitted) {
    // Read before the analysis: until the test's attempts are read again the server has not
    // closed this one, and its analysis would show no figures.
    if (QPointer<BookmarkNewStore> store = store_) {
        auto refresh = store->ongetCustomAnalysisApiCall(submitted.type, submitted.testId, submitted.isAllQSolve);
        co_await std::move(refresh);
    }
    QPointer<Navigator> nav = over ? Navigator::of(over) : nullptr;
    // The student went on elsewhere meanwhile: nothing is pushed over what they opened.
    if (!nav || nav->topPage() != over) co_return;
    // A test resumed from elsewhere (the home, the coach, the start-up offer) sat over that page:
    // its launcher comes first, so the report is the one the launcher opens and Back from it
    // lands on the test's own page, which lists the attempt.
    if (!isLauncherOf(over, submitted)) {
        auto read = launcherOf(submitted);
        const BookmarkLaunch launch = co_await std::move(read);
        if (!nav || nav->topPage() != over) co_return;
        kit_host::openPage(nav, new BookmarkExamScreen(launch), bookmark_tests::launcherRoute());
    }
    auto* analysis = new BookAnalysisScreen(submitted.userExamId, submitted.type, submitted.title);
    if (!submitted.handedIn) {
        QPointer<AttemptEngineServices> services = AppScope::find<AttemptEngineServices>(over);
        analysis->setPendingHandIn([submitted, services] { return handInAgain(submitted, services); });
    }
    kit_host::openPage(nav, analysis, QStringLiteral("bookAnalysisScreen"));
}
