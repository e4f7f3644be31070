#pragma once
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <optional>

#include "app/modules/solutions/store/solution_review_bundle.h"

// The questions of a review grouped by topic and subtopic (first appearance order), for the
// topic sheet, and the placement rules of the draggable topic button.
struct SubtopicGroup {
    QString key;  // "—" for questions without a subtopic
    QList<int> positions;
};

struct TopicGroup {
    QString key;  // "Untagged" for questions without a topic
    QList<SubtopicGroup> subtopics;
    int total = 0;
    int correct = 0;
    int incorrect = 0;  // skipped questions count only in the total
};

namespace topic_grouping {

QList<TopicGroup> group(const QList<SolutionQuestion>& questions);
// Whether any question names a topic or a subtopic (the button shows only then).
bool anyTopic(const QList<SolutionQuestion>& questions);
// "Topic · Subtopic", the topic alone, or "Pick topic" when both are empty.
QString buttonLabel(const std::optional<QString>& topic, const std::optional<QString>& subtopic);

// The button is this wide; it keeps this far from the window's sides.
inline constexpr double kChipWidth = 220;
inline constexpr double kSideMargin = 12;

// Centred, above the bottom bar.
QPointF defaultPosition(const QSizeF& window, double bottomInset);
// The stored position kept inside the window (a range too small for the chip uses its start).
QPointF placed(const QPointF& stored, const QSizeF& window, double topInset, double bottomInset);
// After a drag the chip goes to the nearer side; a centre exactly in the middle goes right.
double snappedX(double x, double windowWidth);

}  // namespace topic_grouping
