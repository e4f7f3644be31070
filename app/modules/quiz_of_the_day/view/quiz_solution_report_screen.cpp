/*
 * Shows the solutions of a quiz attempt, or a small page with a back arrow and a filter button
 * when no row passes the filter. rows_ keeps the full set and shown_ the rows left by filter_;
 * whoever changes the filter recomputes shown_ and then calls refresh(), which chooses the page
 * from shown_ alone. The pages are first built on the first show, not in the constructor.
 */
#include "app/modules/quiz_of_the_day/view/quiz_solution_report_screen.h"

#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QPainter>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/quiz_of_the_day/store/quiz_solution_rows.h"
#include "app/widgets/asset_image_button.h"
#include "app/widgets/filter_sheets.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/sheet_parts.h"

Q_LOGGING_CATEGORY(lcQuizSolutions, "pelskora.quiz.solutions")

QuizSolutionReportScreen::QuizSolutionReportScreen(std::optional<QList<QuizSolutionReportsModel>> rows, QString filter, QString userExamId,
                                                   QWidget* parent)
    : QWidget(parent), rows_(std::move(rows)), filter_(std::move(filter)), userExamId_(std::move(userExamId)) {
    setObjectName(QStringLiteral("QuizSolutionReportScreen"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    // Missing rows and an empty list both leave shown_ empty, but rows_ keeps the difference,
    // which showEvent() uses.
    shown_ = quiz_solution_rows::filtered(rows_.value_or(QList<QuizSolutionReportsModel>{}), filter_);
}

void QuizSolutionReportScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    // Hands over the full set, not the filtered one, and because of started_ only once per screen.
    // Missing rows or services skip this step, and the page is still drawn.
    if (rows_)
        if (auto* services = AppScope::find<AttemptEngineServices>(this)) services->dailyReviewRecorder().ingestQuizSolutionReport(*rows_);
    refresh();
}

void QuizSolutionReportScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}

void QuizSolutionReportScreen::chooseFilter(const QString& value) {
    filter_ = value;
    // Filters from rows_ again rather than narrowing shown_; otherwise "Incorrect" chosen after
    // "Correct" would search only the correct rows.
    shown_ = quiz_solution_rows::filtered(rows_.value_or(QList<QuizSolutionReportsModel>{}), filter_);
    qCDebug(lcQuizSolutions).noquote() << "Selected value: " + value;
    refresh();
}

void QuizSolutionReportScreen::openFilter() {
    // The lambda captures nothing and takes the screen as a parameter, because parameters are kept
    // in the coroutine frame while captures would go with the temporary lambda. The QPointer is
    // tested after the wait, as the screen may have closed by then; a sheet that returns no choice
    // leaves the filter as it is.
    startTask(QStringLiteral("quiz solutions filter"), [](QPointer<QuizSolutionReportScreen> self) -> QCoro::Task<void> {
        auto shown = CustomBottomSheetWindow::show(self, {QStringLiteral("View all"), QStringLiteral("Correct"), QStringLiteral("Incorrect")},
                                                   self->filter_);
        const std::optional<QString> chosen = co_await std::move(shown);
        if (self && chosen) self->chooseFilter(*chosen);
    }(this));
}

void QuizSolutionReportScreen::refresh() {
    if (!shown_.isEmpty()) {
        if (empty_) empty_->deleteLater();
        if (solution_) solution_->deleteLater();
        // The back callback belongs to another widget, so it holds a QPointer and does nothing
        // once this screen is gone.
        QPointer<QuizSolutionReportScreen> self(this);
        solution_ = solutions::createSolutionScreen(quiz_solution_rows::bundle(shown_), 0, [self] { if (self) kit_host::maybePop(self); }, this);
        column_->addWidget(solution_);
        solution_->show();
        return;
    }
    // The empty page shows nothing that depends on the rows or the filter, so one that exists is
    // kept as it is.
    if (empty_) return;
    empty_ = new QWidget(this);
    empty_->setObjectName(QStringLiteral("quizSolutionsEmpty"));
    auto* col = new QVBoxLayout(empty_);
    col->setContentsMargins(8, 8, 16, 8);
    auto* bar = new QHBoxLayout;
    AssetImageButton::Look arrow{QStringLiteral("assets/image/arrow_back.svg"), 40, 22, QColor(),
                                [](const QObject* c) { return AppTokens::isDark(c) ? QColor(Qt::white) : QColor(); }};
    auto* back = new AssetImageButton(std::move(arrow), [this] { kit_host::maybePop(this); }, empty_);
    back->setObjectName(QStringLiteral("quizSolutionsBack"));
    back->setAccessibleName(QStringLiteral("Back"));
    bar->addWidget(back);
    bar->addStretch(1);
    auto* filter = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Filter"), QStringLiteral("filter_list"),
                                              [this] { openFilter(); }, 36, empty_);
    filter->setObjectName(QStringLiteral("quizSolutionsFilter"));
    bar->addWidget(filter);
    col->addLayout(bar);
    col->addStretch(1);
    column_->addWidget(empty_);
}
