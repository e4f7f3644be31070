/*
 * Reviews the answers of one custom attempt, narrowed by a response filter. The full rows stay in
 * rows_ and the filter's selection in shown_, which is worked out in the constructor and again in
 * chooseFilter. Widgets wait for the first show, when refresh picks either the shared solution
 * screen or a page saying that nothing matched. From that empty page the filter sheet leads
 * through chooseFilter back to refresh.
 */
#include "app/modules/custom_tests/view/custom_test_solution_report_screen.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/custom_tests/store/custom_solution_rows.h"
#include "app/modules/custom_tests/store/custom_tests_log.h"
#include "app/modules/custom_tests/view/custom_view_parts.h"
#include "app/widgets/filter_sheets.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/sheet_parts.h"

// The arguments are moved into the members, so the body filters from rows_ and filter_. Missing
// rows count as an empty list here and so lead to the empty page.
CustomTestSolutionReportScreen::CustomTestSolutionReportScreen(std::optional<QList<CustomTestSolutionReportsModel>> rows, QString filter,
                                                               QString userExamId, QWidget* parent)
    : QWidget(parent), rows_(std::move(rows)), filter_(std::move(filter)), userExamId_(std::move(userExamId)) {
    setObjectName(QStringLiteral("CustomTestSolutionReportScreen"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    shown_ = custom_solution_rows::filtered(rows_.value_or(QList<CustomTestSolutionReportsModel>{}), filter_);
}

void CustomTestSolutionReportScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    // Set before the work below, so hiding and showing the page again neither records the attempt
    // a second time nor rebuilds the view.
    started_ = true;
    // The whole attempt feeds the daily review, whatever the filter keeps.
    if (rows_)
        if (auto* services = AppScope::find<AttemptEngineServices>(this)) services->dailyReviewRecorder().ingestCustomSolutionReport(*rows_);
    refresh();
}

void CustomTestSolutionReportScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}

// Filters from the full rows_ and not from shown_, so a wider choice brings rows back: after
// "Correct" has matched nothing, "View all" still finds the whole attempt.
void CustomTestSolutionReportScreen::chooseFilter(const QString& value) {
    filter_ = value;
    shown_ = custom_solution_rows::filtered(rows_.value_or(QList<CustomTestSolutionReportsModel>{}), filter_);
    qCDebug(lcCustomTests).noquote() << "Selected value: " + value;
    refresh();
}

void CustomTestSolutionReportScreen::openFilter() {
    // The lambda captures nothing and receives the page as a parameter. A coroutine keeps its
    // parameters in its own frame, whereas captures would go with the temporary lambda at the end
    // of this statement, while the sheet is still open.
    startTask(QStringLiteral("custom solutions filter"), [](QPointer<CustomTestSolutionReportScreen> self) -> QCoro::Task<void> {
        auto shown = CustomBottomSheet::show(self, {QStringLiteral("View all"), QStringLiteral("Correct"), QStringLiteral("Incorrect"),
                                                    QStringLiteral("Skipped"), QStringLiteral("Guessed")},
                                             self->filter_);
        const std::optional<QString> chosen = co_await std::move(shown);
        // Nothing happens if the page was closed under the sheet, or if the sheet was dismissed
        // and gave no value.
        if (self && chosen) self->chooseFilter(*chosen);
    }(this));
}

void CustomTestSolutionReportScreen::refresh() {
    if (!shown_.isEmpty()) {
        // Deletion is deferred to the event loop, which lets code of the old page's widgets that
        // is still running finish first. The QPointer then clears itself.
        if (empty_) empty_->deleteLater();
        if (!solution_) {
            // The solution screen holds this callback, so it carries a guarded pointer and does
            // nothing once the page is gone.
            QPointer<CustomTestSolutionReportScreen> self(this);
            solution_ = solutions::createSolutionScreen(custom_solution_rows::bundle(shown_, userExamId_), 0,
                                                        [self] { if (self) kit_host::maybePop(self); }, this);
            column_->addWidget(solution_);
            solution_->show();
        }
        return;
    }
    if (empty_) empty_->deleteLater();
    // A fresh page is built each time. The bar's buttons and the message have it as parent, so
    // replacing it later removes them all together.
    empty_ = new QWidget(this);
    auto* col = new QVBoxLayout(empty_);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new custom_view_parts::RoundIconButton(QStringLiteral("arrow_back_ios_new"), QStringLiteral("Back"),
                                                          [this] { kit_host::maybePop(this); }, empty_, 40));
    bar->addStretch(1);
    // "Filter": the response filters in a sheet, the applied one marked.
    auto* filter = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Filter"), QStringLiteral("filter_list"),
                                              [this] { openFilter(); }, 36, empty_);
    filter->setObjectName(QStringLiteral("CustomSolutionsFilter"));
    bar->addWidget(filter);
    col->addLayout(bar);
    col->addWidget(custom_view_parts::messageView(QStringLiteral("No filtered data available"), empty_), 1);
    column_->addWidget(empty_);
}
