/*
 * Fills a bottom bar with a scrolling strip of filter chips and a "Revise" button. The constructor
 * only prepares an empty row; refresh() must run before anything shows, and it builds the contents
 * from nothing each time. Keys, looks and texts come from hub_state_views, counts from the stats
 * passed in, and taps leave through the two callbacks in actions_.
 */
#include "app/modules/unified_bookmarks/view/hub_tag_bar.h"

#include <QHBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/unified_bookmarks/view/bookmarks_hub_tour.h"
#include "app/modules/unified_bookmarks/view/hub_state_views.h"
#include "app/services/bookmarks/unified_bookmarks_page.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/report_action_bar.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/sideways_row.h"

// Both callbacks are called without a check for emptiness, so the caller has to set both.
HubTagBar::HubTagBar(Actions actions, QWidget* parent) : HubBarPanel(parent), actions_(std::move(actions)) {
    setObjectName(QStringLiteral("quickActionsBar"));
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(Space::s16, Space::s8, Space::s16, Space::s8);
    row_->setSpacing(Space::s6);
    // The chips stand under the page's column; the bar runs from edge to edge.
    ColumnSides::keep(this, Space::s16);
}

void HubTagBar::refresh(const QString& tab, const UnifiedBookmarksStats& stats) {
    // The previous strip and button must go first, or each refresh would put another set beside
    // them.
    clearLayout(row_);
    const bool chips = tab == QLatin1String("all") || tab == QLatin1String("mcq") || tab == QLatin1String("mock");
    // The chips scroll sideways in the room before "Revise", which stays whole at the end.
    auto* strip = new SidewaysRow(this, QStringLiteral("drillChips"), QMargins(), Space::s6);
    // Added on every tab, even without chips: its stretch is what keeps "Revise" at the end.
    row_->addWidget(strip, 1);
    // Every status has its chip, with or without bookmarks: a chip at 0 still opens the filter.
    for (const QString& key : chips ? hub_state_views::drillKeys() : QStringList{}) {
        const hub_state_views::DrillLook look = hub_state_views::drillLook(key);
        const qint64 count = bookmarkCount(stats.mcqTags, key);
        // The key is captured by value, as the loop is long over when the tap comes.
        auto* chip = new report_action_bar::SecondaryPill(look.icon, hub_state_views::drillText(look.label, count), look.colour,
                                                          [this, key] { actions_.onDrill(key); }, strip);
        chip->setObjectName(QStringLiteral("drill_") + key);
        chip->setAccessibleName(QStringLiteral("Drill %1 bookmarks (%2)").arg(look.label).arg(count));
        chip->setFixedHeight(34);
        // A label 60 pixels wide gives 60 + 50 = 110. The width follows the text, so it changes
        // when a count gains a digit.
        chip->setFixedWidth(QFontMetrics(AppTokens::base(chip, 800, 12).font).horizontalAdvance(chip->label()) + 16 + 22 + 12);
        strip->row()->addWidget(chip);
    }
    // Comes after the loop, when the strip holds all its chips.
    strip->fit();
    auto* revise = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::accent, QStringLiteral("Revise"), QStringLiteral("auto_awesome"),
                                              [this] { actions_.onRevise(); }, 34, this);
    revise->setObjectName(QStringLiteral("barRevise"));
    revise->setAccessibleName(QStringLiteral("Revise with smart revision"));
    revise->setMinimumWidth(110);
    row_->addWidget(revise);
    BookmarksHubTour::mark(BookmarksHubTour::Stop::tagBar, this);
}
