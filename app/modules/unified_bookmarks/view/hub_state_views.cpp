/*
 * Builds the cards, chips and headers around a bookmark list as plain widget trees, from nothing
 * but the values passed in. Each builder hangs its root on the given parent and keeps no pointer
 * to it, so a new count or an opened banner takes a new call. Taps go back through the callback
 * handed in. Helpers without widgets choose the contents: emptyTextsFor() feeds emptyState() and
 * statTiles() feeds statsStrip(), while drillKeys(), drillLook() and drillText() serve a caller
 * that draws the chips itself.
 */
#include "app/modules/unified_bookmarks/view/hub_state_views.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/unified_bookmarks/store/unified_bookmarks_hub_store.h"
#include "app/widgets/hover_tap_area.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"

namespace hub_state_views {

namespace {
// The text is centred by its own alignment, since a label added to a column without an alignment
// flag takes the column's full width. The object name is what tells these otherwise equal labels
// apart in the widget tree.
KitText* centredText(const QString& text, KitText::StyleFor style, const QString& name, QWidget* parent) {
    auto* t = new KitText(text, std::move(style), parent);
    t->setObjectName(name);
    t->setAlignment(Qt::AlignHCenter);
    return t;
}
TextStyle boldTitle(const QObject* c) { return AppTokens::base(c, 800, 16, AppTokens::ink(c)); }
TextStyle mutedCaption(const QObject* c) { return AppTokens::base(c, 400, 13, AppTokens::muted(c), 1.45); }
}  // namespace

// Matching is exact and case-sensitive: "mcq" gets its own card, while "MCQ" would fall through to
// the general one. The plain literals turn into QStrings as UTF-8, which the long dashes in some
// of the texts depend on.
EmptyTexts emptyTextsFor(const QString& tab) {
    if (tab == QLatin1String("mcq"))
        return {"checklist", "No MCQ Bank bookmarks",
                "Tap the bookmark icon on any MCQ explanation to save it. Bookmarked MCQs feed Practice + Smart Revision."};
    if (tab == QLatin1String("mock"))
        return {"timer", "No Mock Exam bookmarks",
                "After your next mock, bookmark confusing questions from the review screen for targeted revision."};
    if (tab == QLatin1String("notes"))
        return {"menu_book", "No Notes bookmarks",
                "Open any Notes chapter and tap the bookmark icon in the top bar for the whole document, or the page bookmark for a specific page."};
    if (tab == QLatin1String("video"))
        return {"play_circle", "No Video bookmarks",
                "In the player, tap the bookmark FAB to save a moment at the current timestamp, or the AppBar bookmark for the whole lecture."};
    if (tab == QLatin1String("textbook"))
        return {"auto_stories", "No textbook bookmarks",
                "Open a chapter and use the two icons in the AppBar — a page-level bookmark for a specific page or a whole-chapter bookmark."};
    // Reached by "all", by an empty tab and by any key not matched above, so the card never lacks
    // a text.
    return {"bookmark_border", "No bookmarks yet",
            "Bookmark MCQs, Mock questions, notes pages, video moments, or textbook chapters — they all flow into this screen."};
}

// The only place a failed first page is reported; Retry (or a pull of the hub) loads again.
QWidget* loadFailureBanner(std::function<void()> onRetry, QWidget* parent) {
    // Everything below is created with the card as its parent, so deleting the card removes the
    // whole tree.
    auto* card = new RoundedBox(&AppTokens::surface, &AppTokens::danger, 16, parent);
    card->setObjectName(QStringLiteral("loadFailureBanner"));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(Space::s20, Space::s20, Space::s20, Space::s20);
    col->setSpacing(Space::s8);
    col->addWidget(new KitIconView(QStringLiteral("cloud_off"), 40, &AppTokens::danger, card), 0, Qt::AlignHCenter);
    col->addWidget(centredText(QStringLiteral("Could not load bookmarks"), &boldTitle, QStringLiteral("failureTitle"), card));
    col->addWidget(centredText(QStringLiteral("Network hiccup or temporary backend issue. Pull down to refresh, or tap retry."),
                               &mutedCaption, QStringLiteral("failureText"), card));
    auto* retry = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::accent, QStringLiteral("Retry"), QStringLiteral("refresh"),
                                             std::move(onRetry), 40, card);
    retry->setObjectName(QStringLiteral("retryButton"));
    retry->setAccessibleName(QStringLiteral("Retry"));
    // Comes on top of the column's own spacing, so the button stands further from the text than
    // the two texts from each other.
    col->addSpacing(Space::s4);
    col->addWidget(retry, 0, Qt::AlignHCenter);
    return card;
}

QWidget* emptyState(const QString& tab, QWidget* parent) {
    // The tab decides only the icon and the two texts. The frame and the object names are the same
    // for each tab, so a lookup by name needs no knowledge of the tab.
    const EmptyTexts texts = emptyTextsFor(tab);
    auto* card = new RoundedBox(&AppTokens::surface, &AppTokens::border, 16, parent);
    card->setObjectName(QStringLiteral("emptyState"));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(Space::s20, Space::s24, Space::s20, Space::s24);
    col->setSpacing(Space::s8);
    auto* icon = new KitIconView(texts.icon, 40, &AppTokens::muted, card);
    icon->setObjectName(QStringLiteral("emptyIcon"));
    col->addWidget(icon, 0, Qt::AlignHCenter);
    col->addWidget(centredText(texts.title, &boldTitle, QStringLiteral("emptyTitle"), card));
    col->addWidget(centredText(texts.text, &mutedCaption, QStringLiteral("emptyText"), card));
    return card;
}

QWidget* treeViewHeader(const QString& groupingLabel, std::function<void()> onChange, QWidget* parent) {
    // The tap area is the root and the visible box lies inside it, filling it through a layout
    // without margins, so the whole box answers a tap.
    auto* tap = new HoverTapArea(std::move(onChange), 12, 0.06, parent);
    tap->setObjectName(QStringLiteral("treeViewHeader"));
    // Read out as one phrase: the label "Topic" gives "Grouped by Topic, change".
    tap->setAccessibleName(QStringLiteral("Grouped by ") + groupingLabel + QStringLiteral(", change"));
    auto* outer = new QVBoxLayout(tap);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* box = new RoundedBox(&AppTokens::surface, &AppTokens::border, 12, tap);
    // The box covers the whole tap area and would be the first to get a press. With this attribute
    // neither it nor its children receive mouse events, so a press on the icon or a text lands on
    // the tap area.
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    outer->addWidget(box);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    row->setSpacing(Space::s8);
    row->addWidget(new KitIconView(QStringLiteral("account_tree"), 18, &AppTokens::accent, box));
    row->addWidget(new KitText(QStringLiteral("Grouped by"), &mutedCaption, box));
    auto* label = new KitText(groupingLabel, [](const QObject* c) { return AppTokens::base(c, 800, 14, AppTokens::ink(c)); }, box);
    label->setObjectName(QStringLiteral("groupingLabel"));
    row->addWidget(label);
    // Takes up the spare width, which keeps the label next to "Grouped by" and pushes "Change" to
    // the far end.
    row->addStretch(1);
    row->addWidget(new KitIconView(QStringLiteral("tune"), 16, &AppTokens::muted, box));
    row->addWidget(new KitText(QStringLiteral("Change"), [](const QObject* c) { return AppTokens::base(c, 800, 13, AppTokens::accent(c)); }, box));
    return tap;
}

// The count is only shown, never judged: 0 would read "0 bookmarks getting stale", so whether the
// chip appears at all is the caller's choice. The 14 days are likewise just words here; the count
// arrives already worked out.
QWidget* stalenessChip(int count, bool active, std::function<void()> onTap, QWidget* parent) {
    auto* tap = new HoverTapArea(std::move(onTap), 14, 0.06, parent);
    tap->setObjectName(QStringLiteral("stalenessChip"));
    // The chip has no class of its own, so the state is kept as a property that can be read back
    // from the widget.
    tap->setProperty("active", active);
    // Makes a colour function from two opacities and picks one by `active`. The fill below uses
    // 0.08 at rest and 0.18 while active, the outline 0.35 and 0.9. The inner lambda copies its
    // values because it is used after this call has returned, and it asks for the warning colour
    // anew each time it runs.
    const auto wash = [active](double quiet, double strong) {
        return [=](const QObject* c) {
            QColor w = AppTokens::warning(c);
            w.setAlphaF(active ? strong : quiet);
            return w;
        };
    };
    auto* outer = new QVBoxLayout(tap);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* box = new RoundedBox(wash(0.08, 0.18), wash(0.35, 0.9), 14, tap);
    // As in treeViewHeader(), the box must let presses through to the tap area around it.
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    outer->addWidget(box);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    row->setSpacing(Space::s8);
    row->addWidget(new KitIconView(QStringLiteral("schedule"), 20, &AppTokens::warning, box));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    // Only exactly 1 drops the plural: 1 gives "1 bookmark getting stale", 3 gives "3 bookmarks
    // getting stale".
    const QString first = QString::number(count) + QStringLiteral(" bookmark") + (count == 1 ? QString() : QStringLiteral("s")) +
                          QStringLiteral(" getting stale");
    auto* title = new KitText(first, [](const QObject* c) { return AppTokens::base(c, 800, 13, AppTokens::ink(c)); }, box);
    title->setObjectName(QStringLiteral("staleTitle"));
    texts->addWidget(title);
    // The hint names what the next tap will do, not the present state: an active chip already
    // shows only the stale ones, so it offers "show all".
    const QString second = QStringLiteral("Not reviewed in 14+ days · tap to ") + (active ? QStringLiteral("show all") : QStringLiteral("show only stale"));
    auto* hint = new KitText(second, &mutedCaption, box);
    hint->setObjectName(QStringLiteral("staleHint"));
    texts->addWidget(hint);
    // The stretch gives the texts the spare width and holds the last icon at the end.
    row->addLayout(texts, 1);
    row->addWidget(new KitIconView(active ? QStringLiteral("check_circle") : QStringLiteral("chevron_right"), 20, &AppTokens::warning, box));
    // Set last because it joins both finished lines, so the spoken name changes with the count and
    // with `active`.
    tap->setAccessibleName(first + QStringLiteral(". ") + second);
    return tap;
}

}  // namespace hub_state_views

namespace hub_state_views {

// [🧠 Bookmark insights (3) ⌄] over "• sentence" rows while open, on the accent-soft colour.
QWidget* insightsBanner(const QStringList& insights, bool expanded, std::function<void()> onToggle, QWidget* parent) {
    auto* box = new RoundedBox(&AppTokens::accentSoft, nullptr, 12, parent);
    box->setObjectName(QStringLiteral("insightsBanner"));
    box->setProperty("expanded", expanded);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(Space::s4, Space::s4, Space::s4, Space::s8);
    col->setSpacing(Space::s4);
    // Only this header takes the tap; the sentences below it are plain texts outside its area.
    auto* header = new HoverTapArea(std::move(onToggle), 10, 0.06, box);
    header->setObjectName(QStringLiteral("insightsHeader"));
    header->setAccessibleName(QStringLiteral("Bookmark insights (%1)").arg(insights.size()));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(Space::s8, Space::s6, Space::s8, Space::s6);
    row->setSpacing(Space::s8);
    row->addWidget(new KitIconView(QStringLiteral("psychology"), 18, &AppTokens::accent, header));
    row->addWidget(new KitText(QStringLiteral("Bookmark insights"), &AppTokens::titleSm, header));
    auto* count = new RoundedBox(&AppTokens::surface, nullptr, 9, header);
    auto* countRow = new QHBoxLayout(count);
    countRow->setContentsMargins(Space::s8, 0, Space::s8, 0);
    // Shows the same number as the header's accessible name. An empty list still gets a header,
    // with 0 in both places.
    auto* number = new KitText(QString::number(insights.size()), [](const QObject* c) { return AppTokens::base(c, 700, 11, AppTokens::accent(c)); }, count);
    number->setObjectName(QStringLiteral("insightsCount"));
    countRow->addWidget(number);
    row->addWidget(count);
    row->addStretch(1);
    auto* chevron = new KitIconView(expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), 20, &AppTokens::ink2, header);
    chevron->setObjectName(QStringLiteral("insightsChevron"));
    row->addWidget(chevron);
    col->addWidget(header);
    // Closed, the banner ends here: the rows are left out rather than built and hidden. Opening it
    // therefore takes a new call with `expanded` true, made by whoever handles onToggle.
    if (!expanded) return box;
    for (const QString& insight : insights) {
        auto* line = new KitText(QStringLiteral("• ") + insight, &AppTokens::body, box);
        // The rows all share one object name, so a search for it finds one widget per sentence.
        line->setObjectName(QStringLiteral("insightRow"));
        line->setContentsMargins(Space::s12, 0, Space::s12, 0);
        col->addWidget(line);
    }
    return box;
}

}  // namespace hub_state_views

namespace hub_state_views {

// Mock is looked up in bySource under "mock_exam", the other three fixed tiles in byType. The four
// are listed even at 0, so their places do not move as counts change.
QList<StatTile> statTiles(const UnifiedBookmarksStats& stats) {
    QList<StatTile> tiles{
        {QStringLiteral("MCQs"), &AppTokens::accent, bookmarkCount(stats.byType, QStringLiteral("mcq"))},
        {QStringLiteral("Notes"), kit_color::fixed(QColor::fromRgba(0xFFFFA000)), bookmarkCount(stats.byType, QStringLiteral("notes"))},
        {QStringLiteral("Video"), kit_color::fixed(QColor::fromRgba(0xFFE52A2A)), bookmarkCount(stats.byType, QStringLiteral("video"))},
        {QStringLiteral("Mock"), kit_color::fixed(QColor::fromRgba(0xFF14A38B)), bookmarkCount(stats.bySource, QStringLiteral("mock_exam"))},
    };
    // The total counts every kind: a kind without a tile of its own would leave the tiles short
    // of it ("8 + 2 + 2 + 0" under "Total: 14"), so each other kind counted gets one, muted.
    static const QStringList shown{QStringLiteral("mcq"), QStringLiteral("notes"), QStringLiteral("video"), QStringLiteral("mock")};
    // With mcq 8, notes 2, video 2 and textbook 2 in byType and no mock_exam in bySource, the
    // fixed tiles read 8, 2, 2 and 0; the loop then adds a textbook tile of 2, and the sum is 14.
    // Added tiles keep the order of byType.
    for (const auto& [kind, count] : stats.byType) {
        // Kinds in `shown` are passed over so that none gets a second tile. A count below 1 or a
        // kind without a name gets none either.
        if (count < 1 || shown.contains(kind) || kind.isEmpty()) continue;
        tiles.append({UnifiedBookmarksHubStore::typeLabel(kind), &AppTokens::ink2, count});
    }
    return tiles;
}

QWidget* statsStrip(const UnifiedBookmarksStats& stats, QWidget* parent) {
    auto* box = new RoundedBox(&AppTokens::surface, &AppTokens::border, 14, parent);
    box->setObjectName(QStringLiteral("statsStrip"));
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s8);
    col->setSpacing(Space::s6);
    auto* tiles = new QHBoxLayout;
    // The list returned by statTiles() lives until the loop ends, so its tiles can be bound by
    // reference.
    for (const auto& [label, colour, count] : statTiles(stats)) {
        auto* tile = new QVBoxLayout;
        tile->setSpacing(0);
        // The colour is captured by value: the tile it comes from is gone after the loop, while
        // the style function belongs to a label that stays.
        auto* number = new KitText(QString::number(count), [colour](const QObject* c) { return AppTokens::base(c, 800, 22, colour(c)); }, box);
        // The name carries the tile's label, as in "statCount_MCQs", so a tile's number can be
        // found without relying on its position. Changing a label changes this name too.
        number->setObjectName(QStringLiteral("statCount_") + label);
        number->setAlignment(Qt::AlignHCenter);
        tile->addWidget(number);
        auto* name = new KitText(label, &mutedCaption, box);
        name->setAlignment(Qt::AlignHCenter);
        tile->addWidget(name);
        // Equal stretch shares the width evenly, whether there are four tiles or more.
        tiles->addLayout(tile, 1);
    }
    col->addLayout(tiles);
    // Taken from stats.total and not summed from the tiles, so the two figures come from separate
    // fields.
    auto* total = new KitText(QStringLiteral("Total: %1 bookmarks").arg(stats.total), &mutedCaption, box);
    total->setObjectName(QStringLiteral("statsTotal"));
    total->setAlignment(Qt::AlignHCenter);
    col->addWidget(total);
    return box;
}

// Built on the first call and kept for the rest of the program, which is why a reference can be
// handed out. The order here is the order in which a caller looping over the list draws its chips.
const QStringList& drillKeys() {
    static const QStringList keys{"wrong", "guessed", "slow", "error_book"};
    return keys;
}

// The last return is not tied to a key: "error_book" reaches it, and so does any key without a
// branch. A key added to drillKeys() needs its own branch here, or its chip would be labelled
// "Error Book".
DrillLook drillLook(const QString& key) {
    if (key == QLatin1String("wrong")) return {QStringLiteral("Wrong"), QStringLiteral("close"), &AppTokens::danger};
    if (key == QLatin1String("guessed")) return {QStringLiteral("Guessed"), QStringLiteral("casino"), kit_color::fixed(QColor::fromRgba(0xFFE89B20))};
    if (key == QLatin1String("slow")) return {QStringLiteral("Slow"), QStringLiteral("timer"), kit_color::fixed(QColor::fromRgba(0xFFB78400))};
    return {QStringLiteral("Error Book"), QStringLiteral("push_pin"), &AppTokens::warning};
}

// For example, "Slow" with 0 stays "Slow", and "Slow" with 12 becomes "Slow 12".
QString drillText(const QString& label, qint64 count) { return count < 1 ? label : label + QLatin1Char(' ') + QString::number(count); }

QWidget* topicHeader(const QString& label, int count, QWidget* parent) {
    auto* header = new QWidget(parent);
    header->setObjectName(QStringLiteral("topicHeader"));
    // Holds the full label, which the visible text, limited to two lines, may not show.
    header->setAccessibleName(QStringLiteral("%1 (%2)").arg(label).arg(count));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, Space::s8, 0, Space::s2);
    row->setSpacing(Space::s6);
    // The icon and the count are aligned to the top so that they stay beside the first line when
    // the label wraps to a second.
    row->addWidget(new KitIconView(QStringLiteral("topic"), 18, &AppTokens::accent, header), 0, Qt::AlignTop);
    auto* name = new KitText(label, &AppTokens::titleSm, header);
    name->setObjectName(QStringLiteral("topicHeaderLabel"));
    name->setMaxLines(2);
    name->setProperty("textMayBeCut", true);
    // The label gets all the spare width, so it wraps as late as possible and the count sits at
    // the row's end.
    row->addWidget(name, 1);
    auto* number = new KitText(QStringLiteral("(%1)").arg(count), &AppTokens::caption, header);
    number->setObjectName(QStringLiteral("topicHeaderCount"));
    row->addWidget(number, 0, Qt::AlignTop);
    return header;
}

}  // namespace hub_state_views
