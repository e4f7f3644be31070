/*
 * Groups the questions of a review by topic and subtopic, and works out the label and place of the
 * draggable topic button. group() takes its keys from solution_filters, so a group's key can be
 * used as it is for the topic filter. The placement functions keep no state: they compute a point
 * or an x from the window size and the insets they are given.
 */
#include "app/modules/solutions/store/topic_grouping.h"

#include <algorithm>

#include "app/modules/solutions/store/solution_filters.h"

namespace topic_grouping {

QList<TopicGroup> group(const QList<SolutionQuestion>& questions) {
    QList<TopicGroup> groups;
    for (int i = 0; i < questions.size(); ++i) {
        const SolutionQuestion& q = questions[i];
        const QString topic = solution_filters::topicKey(q);
        auto g = std::find_if(groups.begin(), groups.end(), [&](const TopicGroup& t) { return t.key == topic; });
        // insert() may move the list's storage, so g is taken anew from its result. Appending at
        // the end keeps the order of first appearance.
        if (g == groups.end()) g = groups.insert(groups.end(), TopicGroup{topic, {}, 0, 0, 0});
        const QString subtopic = solution_filters::subtopicKey(q);
        auto s = std::find_if(g->subtopics.begin(), g->subtopics.end(), [&](const SubtopicGroup& x) { return x.key == subtopic; });
        if (s == g->subtopics.end()) s = g->subtopics.insert(g->subtopics.end(), SubtopicGroup{subtopic, {}});
        // The position in the whole review is stored, not one within the group, so it can select
        // the question directly.
        s->positions.append(i);
        ++g->total;
        if (q.status == AttemptStatus::correct) ++g->correct;
        if (q.status == AttemptStatus::incorrect) ++g->incorrect;
    }
    return groups;
}

bool anyTopic(const QList<SolutionQuestion>& questions) {
    return std::any_of(questions.begin(), questions.end(), [](const SolutionQuestion& q) {
        return !q.topicName.value_or(QString()).isEmpty() || !q.subtopicName.value_or(QString()).isEmpty();
    });
}

QString buttonLabel(const std::optional<QString>& topic, const std::optional<QString>& subtopic) {
    const QString t = topic.value_or(QString()).trimmed();
    const QString s = subtopic.value_or(QString()).trimmed();
    if (t.isEmpty() && s.isEmpty()) return QStringLiteral("Pick topic");
    return s.isEmpty() ? t : t + QStringLiteral(" · ") + s;
}

// The result is not limited to the window: a width of 200 gives x = -10, which placed() would
// bring to 12.
QPointF defaultPosition(const QSizeF& window, double bottomInset) {
    return {window.width() / 2 - kChipWidth / 2, window.height() - bottomInset - 44 - 80};
}

QPointF placed(const QPointF& stored, const QSizeF& window, double topInset, double bottomInset) {
    // std::clamp needs low <= high, so a window too small for the range is handled first. A width
    // of 400 allows x from 12 to 168; a width of 230 makes high -2 and x becomes 12.
    const auto within = [](double v, double low, double high) { return high < low ? low : std::clamp(v, low, high); };
    return {within(stored.x(), kSideMargin, window.width() - kChipWidth - kSideMargin),
            within(stored.y(), topInset + 60, window.height() - bottomInset - 56)};
}

double snappedX(double x, double windowWidth) {
    // The chip's centre decides, not its left edge: in a window 400 wide, x = 89 goes to 12 and x
    // = 90 to 168.
    return x + kChipWidth / 2 < windowWidth / 2 ? kSideMargin : windowWidth - kChipWidth - kSideMargin;
}

}  // namespace topic_grouping
