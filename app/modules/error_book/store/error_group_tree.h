#pragma once
#include <QList>
#include <QString>

#include "app/modules/error_book/store/error_book_models.h"

// The grouped book's "tree" object read into nodes: a two-level tree of groups and their topics
// (every grouping but "topic" and "hierarchy") or the three levels of "hierarchy" (categories,
// subcategories, topics). Keys keep the reply's order; a count that is not a number reads as 0.
struct ErrorGroupNode {
    QString key;
    QString name;  // "name" when sent, else the key
    qint64 total = 0, highPriority = 0, staleCount = 0;
    QList<GroupedErrorPreview> preview;  // topics only
    QList<ErrorGroupNode> children;
};

namespace error_group_tree {
// "two" for a two-level grouping, "hierarchy", or "topic" (the flat list, also for unknown ones).
QString shapeOf(const QString& groupBy);
// The key under which a two-level group holds its topics: "subtopics" for "subtopic", else "topics".
QString childKeyOf(const QString& groupBy);
QList<ErrorGroupNode> twoLevel(const Json& tree, const QString& groupBy);
QList<ErrorGroupNode> hierarchy(const Json& tree);
// What a group is called: the source's wording for "source" ("Quiz of the day" …), else its name.
QString displayName(const QString& groupBy, const ErrorGroupNode& node);
// The group's icon by the grouping and its name or key.
QString iconOf(const QString& groupBy, const ErrorGroupNode& node);

// One small count chip of a topic card, and which colour it is drawn in.
struct MiniChip {
    enum class Tone { priorityRed, amber, green, violet, muted, brown };
    QString text;
    Tone tone;
    bool operator==(const MiniChip&) const = default;
};
// A topic card's chips, in order, each only when its count is above 0: high, stale, close,
// mock, wrong and flipped.
QList<MiniChip> topicChips(const TopicGroupRow& row);
// A group's or a tree topic's chips: high and stale, each only when its count is above 0.
QList<MiniChip> groupChips(const ErrorGroupNode& node);
}  // namespace error_group_tree
