#include "app/modules/review_queue/review_queue.h"
#include "app/modules/review_queue/view/confidence_rater.h"
#include "app/modules/review_queue/view/discussion_sheet.h"
#include "app/modules/review_queue/view/smart_summary_dialog.h"
#include "app/modules/review_queue/view/swipe_navigation_wrapper.h"
#include "app/modules/review_queue/view/time_vs_average.h"

namespace review_queue {

QWidget* wrapWithSwipeNavigation(QWidget* content, SwipeNavigation navigation, QWidget* parent) {
    return new SwipeNavigationWrapper(content, std::move(navigation), nullptr, parent);
}

QWidget* createConfidenceRater(QString answerId, QDateTime startTime, std::function<void()> onReveal, QWidget* parent) {
    return new ConfidenceRater(std::move(answerId), std::move(startTime), std::move(onReveal), 50, nullptr, nullptr, parent);
}

QWidget* createTimeVsAverage(QString questionId, QWidget* parent) { return new TimeVsAverage(std::move(questionId), nullptr, parent); }

QCoro::Task<void> showSmartSummary(QWidget* context, SmartSummary summary) {
    auto shown = SmartSummaryDialog::show(context, std::move(summary));
    co_await std::move(shown);
}

QCoro::Task<void> showDiscussion(QWidget* context, QString questionId) {
    auto shown = DiscussionSheet::show(context, std::move(questionId));
    co_await std::move(shown);
}

}  // namespace review_queue
