/*
 * Builds a one-row strip that stays hidden at first, loads the question's time figures the first
 * time it is shown, and reveals itself only if the average rests on enough answers. The load is a
 * coroutine that holds the widget through a QPointer, so the strip may be deleted while the
 * request is out. If the strip survives the load, settled() follows whether or not it became
 * visible.
 */
#include "app/modules/review_queue/view/time_vs_average.h"

#include <QHBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/review_queue/store/mcq_review_service.h"
#include "app/modules/review_queue/store/review_figures.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"

TimeVsAverage::TimeVsAverage(QString questionId, McqReviewService* service, QWidget* parent)
    : QWidget(parent), questionId_(std::move(questionId)), service_(service) {
    setObjectName(QStringLiteral("timeVsAverage"));
    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    box_ = new RoundedBox(&AppTokens::surface2, &AppTokens::border, 10, this);
    auto* row = new QHBoxLayout(box_);
    row->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    row->setSpacing(Space::s8);
    row->addWidget(new KitIconView(QStringLiteral("timer"), 16, &AppTokens::muted, box_));
    text_ = new KitText(QString(), [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, box_);
    row->addWidget(text_, 1);
    row->addWidget(new KitText(QStringLiteral("Cohort avg"), [](const QObject* c) { return AppTokens::overline(c).withColor(AppTokens::muted(c)); }, box_));
    root->addWidget(box_);
    // With the box hidden and the root margins at 0, the layout has nothing to reserve room for.
    box_->hide();
}

QString TimeVsAverage::text() const { return text_->text(); }

void TimeVsAverage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Show events come again whenever the widget reappears; the flag allows one load per strip, so
    // a failed one is not retried.
    if (started_) return;
    started_ = true;
    startTask(QStringLiteral("question time"), loadTask(this));
}

// A failure leaves the strip empty: the cohort's time is a nicety, not worth a message.
QCoro::Task<void> TimeVsAverage::loadTask(QPointer<TimeVsAverage> self) {
    // The service given to the constructor comes first, then the one in scope, then a private one
    // that the strip owns as its parent.
    if (!self->service_) self->service_ = AppScope::find<McqReviewService>(self);
    if (!self->service_) self->service_ = new McqReviewService(nullptr, self);
    mcq_review::QuestionTime time;
    try {
        auto call = self->service_->questionTimeStats(self->questionId_);
        time = co_await std::move(call);
    } catch (const std::exception&) {
    }
    // The strip may have been deleted during the wait, so no member is touched before this test.
    if (!self) co_return;
    // An average from 4 answers stays hidden, one from 5 is shown.
    self->shown_ = time.avgMs && time.n >= kMinimumAnswers;
    if (self->shown_) {
        self->text_->setText(QStringLiteral("Avg: ") + review_figures::formatDuration(*time.avgMs));
        self->box_->setAccessibleName(self->text_->text() + QStringLiteral(", cohort average"));
    }
    self->box_->setVisible(self->shown_);
    emit self->settled();
}
