#include "app/modules/bookmark_tests/view/bookmark_test_report_opener.h"

#include "app/core/task_starter.h"
#include "app/modules/bookmark_tests/view/book_analysis_screen.h"
#include "app/widgets/kit_host.h"

BookmarkTestReportOpener::BookmarkTestReportOpener(BookmarkNewStore* store, QObject* parent) : KeptTestReportOpener(parent), store_(store) {}

void BookmarkTestReportOpener::openReport(QWidget* over, const Submitted& submitted) {
    startTask(QStringLiteral("bookmark test report"), open(QPointer<QWidget>(over), submitted));
}

QCoro::Task<void> BookmarkTestReportOpener::open(QPointer<QWidget> over, Submitted submitted) {
    // Read before the analysis: until the test's attempts are read again the server has not
    // closed this one, and its analysis would show no figures.
    if (QPointer<BookmarkNewStore> store = store_) {
        auto refresh = store->ongetCustomAnalysisApiCall(submitted.type, submitted.testId, submitted.isAllQSolve);
        co_await std::move(refresh);
    }
    if (!over || !over->isVisible()) co_return;
    kit_host::openPage(over, new BookAnalysisScreen(submitted.userExamId, submitted.type, submitted.title), QStringLiteral("bookAnalysisScreen"));
}
