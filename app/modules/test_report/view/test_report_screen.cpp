/*
 * Shows an attempt's report, or a loading or error page in its place, and fetches the report
 * itself when it was opened without one. The first show starts the work: the report if needed,
 * then the merit list through the shared reports store. Changes of the report's state and of the
 * store's loading end in render, which picks the page and shows or hides the bar. A fetched report
 * is written into the arguments first and the content page is rebuilt from them, so later actions
 * see the same data.
 */
#include "app/modules/test_report/view/test_report_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/reports_store/reports_store.h"
#include "app/modules/test_store/test_store.h"
#include "app/modules/test_report/view/test_report_parts.h"
#include "app/services/platform/unified_update_manager.h"
#include "app/shell/kit_sheet_actions.h"
#include "app/shell/restart_hint_banner.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/report_action_bar.h"
#include "app/widgets/report_cards/report_error_page.h"
#include "app/widgets/report_cards/report_loading_page.h"
#include "app/widgets/report_cards/report_sheet_page.h"

TestReportScreen::TestReportScreen(TestReportArgs args, QWidget* parent) : QWidget(parent), args_(std::move(args)) {
    setObjectName(QStringLiteral("testReportScreen"));
    setAccessibleName(QStringLiteral("Test report"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(new RestartHintBanner(&UnifiedUpdateManager::instance(), this));
    auto* body = new QWidget(this);
    pages_ = new QStackedLayout(body);
    loadingPage_ = new ReportLoadingPage(this);
    // Built even when the report is absent; showReport replaces this page once one arrives.
    contentPage_ = buildContent();
    errorPage_ = buildError();
    pages_->addWidget(loadingPage_);
    pages_->addWidget(contentPage_);
    pages_->addWidget(errorPage_);
    pages_->setCurrentWidget(contentPage_);
    root->addWidget(body, 1);
    bar_ = new ReportActionBar(args_.userExamId, args_.title, QString(),
                               [this] { startTask(QStringLiteral("TestReport.retake"), test_report_parts::retake(this, args_)); },
                               kit_sheet_actions::reportBar(), QString(), QStringLiteral("Review answers"), this);
    bar_->setObjectName(QStringLiteral("reportActionBar"));
    root->addWidget(bar_);
}

bool TestReportScreen::showingLoading() const { return pages_->currentWidget() == loadingPage_; }

bool TestReportScreen::showingError() const { return pages_->currentWidget() == errorPage_; }

void TestReportScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    // Set on the first show, so coming back to this page repeats neither the requests nor the
    // connections.
    started_ = true;
    // A finished test is a natural pause for a pending restart hint.
    UnifiedUpdateManager::instance().onNaturalPause();
    // loadReport runs up to its first suspension right here, before store_ is looked up, so the
    // render it calls has to cope with a null store_. Without a userExamId there is nothing to ask
    // for.
    if (!args_.report && !args_.userExamId.isEmpty()) startTask(QStringLiteral("TestReport.report"), loadReport());
    store_ = AppScope::find<ReportsCategoryStore>(this);
    if (!store_) return render();
    connect(store_, &ReportsCategoryStore::isLoadingChanged, this, &TestReportScreen::render);
    render();
    // Comes last, so that the connection is in place when the store starts loading.
    startTask(QStringLiteral("TestReport.meritList"), store_->onMeritListApiCall(args_.examId));
}

void TestReportScreen::render() {
    // The bar acts on the attempt's report: while there is none (asked for, or refused) it has
    // nothing to review, bookmark or retake. A load of the store over a report in hand keeps it.
    bar_->setVisible(reportState_ == ReportState::given);
    // Failure is tested before loading: a merit list still on its way must not cover the error
    // page and its Retry.
    if (reportState_ == ReportState::failed) return pages_->setCurrentWidget(errorPage_);
    // Both loads must be over before the figures appear; a store that is missing or destroyed
    // counts as idle.
    const bool loading = reportState_ == ReportState::loading || (store_ && store_->isLoading());
    pages_->setCurrentWidget(loading ? loadingPage_ : contentPage_);
}

QCoro::Task<void> TestReportScreen::loadReport() {
    QPointer<TestReportScreen> self(this);
    // A second call during a load, such as a repeated Retry, ends here, so this page has one
    // report request under way at a time.
    if (reportState_ == ReportState::loading) co_return;
    reportState_ = ReportState::loading;
    render();
    QPointer<TestCategoryStore> tests = AppScope::find<TestCategoryStore>(this);
    if (tests) {
        auto load = tests->onReportExamApiCall(args_.userExamId);
        co_await std::move(load);
    }
    // The page may have been destroyed during the wait, so no member may be touched before this
    // check.
    if (!self) co_return;
    // The store keeps its last report when a load fails: only this attempt's counts.
    if (tests && tests->reportsExam() && tests->reportsExam()->userExamId == args_.userExamId) {
        showReport(*tests->reportsExam());
    } else {
        // Reached without a store, or when its report is not this attempt's: if it still holds A's
        // report and this page is for B, the ids differ and the error page appears instead of A's
        // figures.
        reportState_ = ReportState::failed;
        render();
    }
}

void TestReportScreen::showReport(const ReportByCategoryModel& report) {
    // The report is kept typed and as a QVariant. The typed one must be set before buildContent
    // runs, as the summary reads its figures from args_.
    args_.report = report;
    args_.reportValue = QVariant::fromValue(report);
    // The server has the attempt now: it is handed in, no longer one to resume.
    if (auto* engine = AppScope::find<AttemptEngineServices>(this)) engine->sessions().deleteSessionById(args_.userExamId);
    // The figures are drawn anew from the report (the page held none); Retry, on the error page,
    // started this, so the old content page can go at once.
    const int at = pages_->indexOf(contentPage_);
    // The page leaves the layout before it is deleted, and the new one takes the old index,
    // keeping the stack's order. QStackedLayout may move to another page on removal, so the
    // closing render is what brings the new content up.
    pages_->removeWidget(contentPage_);
    delete contentPage_;
    contentPage_ = buildContent();
    pages_->insertWidget(at, contentPage_);
    reportState_ = ReportState::given;
    render();
}

QWidget* TestReportScreen::buildContent() {
    auto* page = new ReportSheetPage(QStringLiteral("Analysis & Solutions"), QStringLiteral("Report categories"), Space::s16, this,
                                     test_report_parts::pageLook());
    connect(page, &ReportSheetPage::backRequested, this, &TestReportScreen::requestBack);
    page->column()->addWidget(test_report_parts::attemptSummary(args_, true, page->body()));
    auto* buttons = new QWidget(page->body());
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Space::s12);
    auto* solutions = test_report_parts::cardButton(QStringLiteral("Solutions"), QStringLiteral("menu_book"), false,
                                                    [this] { startTask(QStringLiteral("TestReport.solutions"), openSolutions()); }, buttons);
    solutions->setObjectName(QStringLiteral("solutionsButton"));
    auto* details = test_report_parts::cardButton(QStringLiteral("Detailed Analytics"), QStringLiteral("insights"), true,
                                                  [this] { openDetails(); }, buttons);
    details->setObjectName(QStringLiteral("detailsButton"));
    row->addWidget(solutions, 1);
    row->addWidget(details, 1);
    page->column()->addWidget(buttons);
    page->column()->addStretch(1);
    return page;
}

// The report's page without figures: the same heading and back arrow, and Retry.
QWidget* TestReportScreen::buildError() {
    auto* page = new ReportSheetPage(QStringLiteral("Analysis & Solutions"), QStringLiteral("Report categories"), Space::s16, this,
                                     test_report_parts::pageLook());
    connect(page, &ReportSheetPage::backRequested, this, &TestReportScreen::requestBack);
    // Retry goes back into loadReport, whose first render swaps this page for the loading page.
    // The error page itself is kept and shown again if the next try fails.
    page->column()->addWidget(new ReportErrorPage(QStringLiteral("Your answers are kept, and this attempt is handed in as soon as the server "
                                                                 "answers. Check your connection and try again."),
                                                  [this] { startTask(QStringLiteral("TestReport.retry"), loadReport()); }, page->body()),
                              1);
    return page;
}

QCoro::Task<void> TestReportScreen::openSolutions() {
    QPointer<TestReportScreen> self(this);
    // Page and store are watched separately: a destroyed page ends the task, while a lost store
    // only leaves the list passed on empty.
    QPointer<ReportsCategoryStore> store = store_;
    if (store) {
        auto load = store->onSolutionReportApiCall(args_.userExamId, QString());
        co_await std::move(load);
    }
    if (!self) co_return;
    const auto rows = store ? store->solutionReportCategory() : QList<ReportsCategoryStore::SolutionRow>();
    kit_host::openRoute(this, QStringLiteral("solutionreport"),
                        QVariantMap{{QStringLiteral("solutionReport"), QVariant::fromValue(rows)},
                                    {QStringLiteral("filterVal"), QStringLiteral("View all")},
                                    {QStringLiteral("userExamId"), args_.userExamId}});
}

// forwarded() is read at the tap, after any fetch has updated args_.
void TestReportScreen::openDetails() { kit_host::openRoute(this, QString::fromLatin1(kDetailsRoute), args_.forwarded()); }

void TestReportScreen::requestBack() { test_report_parts::leaveReport(this, args_.isCustomTest()); }

void TestReportScreen::keyPressEvent(QKeyEvent* event) {
    // Escape takes the same way back as the arrow on the content and error pages, and works while
    // the loading page is up too.
    if (event->key() == Qt::Key_Escape) {
        requestBack();
        return;
    }
    QWidget::keyPressEvent(event);
}
