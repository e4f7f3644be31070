/*
 * Decides which questions of a review pass a result filter and a topic filter, and moves the
 * current question through what is left. passes() and topicKey() judge one question;
 * filteredIndices() turns their answers into an ascending list of bundle positions, which the
 * navigation keeps in filtered_. current_ is a bundle position too, not a place in that list, so
 * stepping looks up its place first. The list is computed on construction and when a filter
 * changes, not on each step.
 */
#include "app/modules/solutions/store/solution_filters.h"

#include <algorithm>

namespace solution_filters {

QString topicKey(const SolutionQuestion& question) {
    const QString topic = question.topicName.value_or(QString()).trimmed();
    return topic.isEmpty() ? QStringLiteral("Untagged") : topic;
}

QString subtopicKey(const SolutionQuestion& question) {
    const QString subtopic = question.subtopicName.value_or(QString()).trimmed();
    return subtopic.isEmpty() ? QStringLiteral("—") : subtopic;
}

bool passes(const SolutionQuestion& q, SolutionFilter filter) {
    switch (filter) {
    case SolutionFilter::all: return true;
    case SolutionFilter::correct: return q.status == AttemptStatus::correct;
    case SolutionFilter::incorrect: return q.status == AttemptStatus::incorrect;
    case SolutionFilter::skipped: return q.status == AttemptStatus::skipped;
    case SolutionFilter::bookmarked: return q.isBookmarked;
    case SolutionFilter::flagged: return q.markedForReview;
    case SolutionFilter::slowOutliers:
        // Both times must be known and the average above zero, which also rules out a division by
        // zero. The bound is strict: against an average of 60 000 ms, 90 000 ms gives exactly 1.5
        // and is left out, while 91 000 ms is kept.
        return q.timeSpentMs && q.cohortAvgTimeMs && *q.cohortAvgTimeMs > 0 &&
               double(*q.timeSpentMs) / double(*q.cohortAvgTimeMs) > kSlowFactor;
    }
    return false;
}

QList<int> filteredIndices(const QList<SolutionQuestion>& questions, SolutionFilter filter, const std::optional<QString>& topic) {
    QList<int> kept;
    for (int i = 0; i < questions.size(); ++i)
        if (passes(questions[i], filter) && (!topic || topicKey(questions[i]) == *topic)) kept.append(i);
    return kept;
}

int count(const QList<SolutionQuestion>& questions, SolutionFilter filter) {
    return int(std::count_if(questions.begin(), questions.end(), [filter](const SolutionQuestion& q) { return passes(q, filter); }));
}

}  // namespace solution_filters

// The list is borrowed, not copied, and read again by later calls, so it must outlive this object.
SolutionReviewNavigation::SolutionReviewNavigation(const QList<SolutionQuestion>* questions, int initialIndex)
    : questions_(questions) {
    const int last = int(questions_->size()) - 1;
    // An empty list makes last -1, and std::clamp is undefined when its upper bound is below its
    // lower one.
    current_ = last < 0 ? 0 : std::clamp(initialIndex, 0, last);
    filtered_ = solution_filters::filteredIndices(*questions_, SolutionFilter::all, std::nullopt);
}

bool SolutionReviewNavigation::canGoNext() const {
    const int position = currentPosition();
    // A hidden current question has position -1; without the first test next() would jump to the
    // start of the list.
    return position >= 0 && position < filtered_.size() - 1;
}

bool SolutionReviewNavigation::selectIndex(int index) {
    if (index < 0 || index >= questions_->size() || index == current_) return false;
    current_ = index;
    return true;
}

bool SolutionReviewNavigation::previous() { return canGoPrevious() && selectIndex(filtered_[currentPosition() - 1]); }

bool SolutionReviewNavigation::next() { return canGoNext() && selectIndex(filtered_[currentPosition() + 1]); }

bool SolutionReviewNavigation::applyFilter(SolutionFilter filter) {
    const QList<int> positions = solution_filters::filteredIndices(*questions_, filter, topic_);
    // The refusal comes before adopt(), so the old filter, list and question all stay. "all" is
    // let through even when empty.
    if (positions.isEmpty() && filter != SolutionFilter::all) return false;
    return adopt(filter, topic_, positions);
}

bool SolutionReviewNavigation::setTopicFilter(const std::optional<QString>& topic) {
    if (topic == topic_) return false;
    const QList<int> positions = solution_filters::filteredIndices(*questions_, filter_, topic);
    if (positions.isEmpty()) return false;
    return adopt(filter_, topic, positions);
}

bool SolutionReviewNavigation::selectIndexClearingTopicFilter(int index) {
    if (index < 0 || index >= questions_->size()) return false;
    if (topic_) {
        topic_.reset();
        filtered_ = solution_filters::filteredIndices(*questions_, filter_, topic_);
    }
    // The result filter still applies, so the question chosen here may be missing from filtered_;
    // previous() and next() then refuse to move.
    current_ = index;
    return true;
}

bool SolutionReviewNavigation::adopt(SolutionFilter filter, const std::optional<QString>& topic, const QList<int>& positions) {
    filter_ = filter;
    topic_ = topic;
    filtered_ = positions;
    // The current question stays if the new list holds it: with 2, 5, 7 kept, 5 stays and 4 moves
    // to 2.
    if (!filtered_.contains(current_) && !filtered_.isEmpty()) current_ = filtered_.first();
    return true;
}
