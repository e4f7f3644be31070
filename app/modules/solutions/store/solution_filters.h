#pragma once
#include <QList>
#include <QString>
#include <optional>

#include "app/modules/solutions/store/solution_review_bundle.h"

// Which questions of a review a result filter and a topic filter keep.
namespace solution_filters {

// A question answered this much slower than the cohort's average is a slow outlier.
inline constexpr double kSlowFactor = 1.5;

// The topic a question is grouped and filtered under: its trimmed topic, "Untagged" without one.
QString topicKey(const SolutionQuestion& question);
// Its trimmed subtopic, "—" without one.
QString subtopicKey(const SolutionQuestion& question);

bool passes(const SolutionQuestion& question, SolutionFilter filter);
// The bundle positions kept by both filters, ascending.
QList<int> filteredIndices(const QList<SolutionQuestion>& questions, SolutionFilter filter, const std::optional<QString>& topic);
// How many questions a result filter keeps (the filter sheet's counts).
int count(const QList<SolutionQuestion>& questions, SolutionFilter filter);

}  // namespace solution_filters

// Where the student is in a review and what the filters leave: the pager and the navigator show
// exactly `filteredIndices()`. A filter that would leave nothing is refused (the list stays).
class SolutionReviewNavigation {
public:
    SolutionReviewNavigation(const QList<SolutionQuestion>* questions, int initialIndex);

    int currentIndex() const { return current_; }
    SolutionFilter filter() const { return filter_; }
    const std::optional<QString>& topicFilter() const { return topic_; }
    const QList<int>& filteredIndices() const { return filtered_; }
    // The place of the current question in the filtered list; -1 when a filter hides it.
    int currentPosition() const { return filtered_.indexOf(current_); }
    bool canGoPrevious() const { return currentPosition() > 0; }
    bool canGoNext() const;

    // Each answers whether anything changed.
    bool selectIndex(int index);
    bool previous();
    bool next();
    bool applyFilter(SolutionFilter filter);
    bool setTopicFilter(const std::optional<QString>& topic);
    // A jump from the topic sheet: the topic filter is cleared first, so any question is reachable.
    bool selectIndexClearingTopicFilter(int index);

private:
    bool adopt(SolutionFilter filter, const std::optional<QString>& topic, const QList<int>& positions);

    const QList<SolutionQuestion>* questions_;
    int current_ = 0;
    SolutionFilter filter_ = SolutionFilter::all;
    std::optional<QString> topic_;
    QList<int> filtered_;
};
