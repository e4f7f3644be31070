#pragma once
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "app/services/bookmarks/unified_bookmarks_page.h"
#include "app/widgets/kit_color.h"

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
// A topic's header in the flat list: [topic icon] the label in bold, up to two lines…  (count)
QWidget* topicHeader(const QString& label, int count, QWidget* parent);

// The staleness chip: how many loaded bookmarks went unreviewed for 14+ days, and what a tap does
// (show only those, or all again while `active`).
QWidget* stalenessChip(int count, bool active, std::function<void()> onTap, QWidget* parent);

// The server's insight sentences: a header that opens and closes the list (brain icon, "Bookmark
// insights", their number, a chevron) and, while `expanded`, one bulleted row per sentence.
QWidget* insightsBanner(const QStringList& insights, bool expanded, std::function<void()> onToggle, QWidget* parent);

// One tile of the stats strip: its label, colour and count.
struct StatTile {
    QString label;
    ColorRole colour;
    qint64 count = 0;
};
// Four tiles (MCQs, Notes, Video, Mock), then one for each further kind the student has
// bookmarked (a textbook page, a discussion post), so the tiles add up to the total under them.
QList<StatTile> statTiles(const UnifiedBookmarksStats& stats);
// The tiles over the muted "Total: N bookmarks" line.
QWidget* statsStrip(const UnifiedBookmarksStats& stats, QWidget* parent);

// A drill chip of the bottom bar: its label, icon and colour for an MCQ status key.
struct DrillLook {
    QString label;
    QString icon;
    ColorRole colour;
};
// "wrong", "guessed", "slow", "error_book", in the bar's order.
const QStringList& drillKeys();
DrillLook drillLook(const QString& key);
// The chip's text: the label alone below 1, else the label, a space and the count.
QString drillText(const QString& label, qint64 count);

}  // namespace hub_state_views
