#pragma once
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

// The views that stand in the hub's list area in place of, or above, its cards: the load-failure
// card, the empty card of each type tab and the tree's "Grouped by" header. Stateless; the hub
// rebuilds them with itself.
namespace hub_state_views {

struct EmptyTexts {
    QString icon;
    QString title;
    QString text;
};
// The empty card's icon and texts for a type tab ("all", "mcq", "mock", "notes", "video",
// "textbook"); an unknown tab reads as "all".
EmptyTexts emptyTextsFor(const QString& tab);

QWidget* loadFailureBanner(std::function<void()> onRetry, QWidget* parent);
QWidget* emptyState(const QString& tab, QWidget* parent);
// One tappable row: tree icon, "Grouped by", the grouping's label, and "Change" at its end.
QWidget* treeViewHeader(const QString& groupingLabel, std::function<void()> onChange, QWidget* parent);

// The staleness chip: how many loaded bookmarks went unreviewed for 14+ days, and what a tap does
// (show only those, or all again while `active`).
QWidget* stalenessChip(int count, bool active, std::function<void()> onTap, QWidget* parent);

// The server's insight sentences: a header that opens and closes the list (brain icon, "Bookmark
// insights", their number, a chevron) and, while `expanded`, one bulleted row per sentence.
QWidget* insightsBanner(const QStringList& insights, bool expanded, std::function<void()> onToggle, QWidget* parent);

}  // namespace hub_state_views
