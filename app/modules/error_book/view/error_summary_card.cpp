/*
 * Shows the error book's totals as a card built once from the summary and the aggregates. The
 * constructor stacks the heading, the four figures, the mastered bar and the chips, in the order
 * of its calls. There is no way to update the figures afterwards, so new numbers need a new card.
 * A tap on a chip goes to the callback held in actions_.
 */
#include "app/modules/error_book/view/error_summary_card.h"
#include "app/helpers/theme_context.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QVBoxLayout>
#include <algorithm>

#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/modules/error_book/store/error_book_store.h"
#include "app/modules/error_book/store/error_card_rules.h"
#include "app/modules/error_book/view/error_book_parts.h"
#include "app/modules/error_book/view/error_book_tour.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/styled_text.h"

namespace {

// These two are fixed and do not follow the theme. They equal the red and green of
// ErrorPreviewRow::priorityColour(), so a change to one place should be made in the other if the
// colours are to keep matching.
const QColor kSummaryRed(0xE7, 0x6F, 0x51);
const QColor kSummaryGreen(0x05, 0x96, 0x69);

}  // namespace

ErrorSummaryCard::ErrorSummaryCard(const ErrorBookSummary& s, const ErrorBookAggregates& a, Actions actions, QWidget* parent)
    : RoundedBox(&AppTokens::surface, &AppTokens::border, 14, parent), actions_(std::move(actions)) {
    setObjectName(QStringLiteral("summaryCard"));
    ErrorBookTour::mark(ErrorBookTour::Stop::summary, this);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s12);
    col->setSpacing(Space::s8);
    addHead(col, a);
    // The share graduated, from 0 to 1: 45 of 120 gives 0.375. An empty book gives 0 and avoids
    // the division by zero, and the clamp holds the share at 1 should graduated exceed total.
    const double mastered = s.total > 0 ? std::clamp(double(s.graduated) / double(s.total), 0.0, 1.0) : 0.0;
    addStats(col, s, mastered);
    auto* bar = new QProgressBar(this);
    bar->setObjectName(QStringLiteral("masteredBar"));
    bar->setTextVisible(false);
    bar->setFixedHeight(8);
    bar->setRange(0, 1000);
    // The range of 1000 lets the bar move in tenths of a percent: 0.375 becomes 375, and one third
    // is cut to 333.
    bar->setValue(int(mastered * 1000));
    col->addWidget(bar);
    // Skipped when all three counts are zero, so that an empty row does not add spacing under the
    // bar.
    if (a.highPriority > 0 || a.stale > 0 || a.almostGraduated > 0) addChips(col, a);
}

void ErrorSummaryCard::addHead(QVBoxLayout* col, const ErrorBookAggregates& a) {
    auto* head = new QHBoxLayout;
    head->setSpacing(Space::s6);
    head->addWidget(namedText(QStringLiteral("📕"), &AppTokens::titleSm, this));
    // The title takes the spare width, which pushes the weekly count to the right edge.
    head->addWidget(namedText(QStringLiteral("Error Summary"), error_book_parts::bold(&AppTokens::titleSm), this, QStringLiteral("summaryTitle")), 1);
    if (a.graduatedThisWeek > 0)
        head->addWidget(namedText(QStringLiteral("📈 +") + QString::number(a.graduatedThisWeek) + QStringLiteral(" this week"),
                                               [](const QObject* o) { return sheet_parts::weighted(AppTokens::caption(o), 700).withColor(kSummaryGreen); }, this,
                                               QStringLiteral("graduatedThisWeek")));
    col->addLayout(head);
}

// Four equal blocks: a large value over a small muted label.
void ErrorSummaryCard::addStats(QVBoxLayout* col, const ErrorBookSummary& s, double mastered) {
    // The mastered share is passed in, not worked out again, so the percentage here and the bar
    // below come from the same number.
    auto* stats = new QHBoxLayout;
    auto stat = [this, stats](const QString& value, const QString& label, std::function<QColor(const QObject*)> colour, const QString& name) {
        auto* block = new QVBoxLayout;
        block->setSpacing(Space::s2);
        // colour is captured by copy, since the style function can be called after stat() has
        // returned and its parameters are gone.
        block->addWidget(namedText(value, [colour](const QObject* o) {
            TextStyle t = sheet_parts::weighted(AppTokens::titleLg(o), 700).withColor(colour(o));
            // Replaces the size of the title style by 22 points times the text scale, so the
            // figures still grow with the user's text size.
            t.font.setPointSizeF(22 * theme_context::textScale(o));
            return t;
        }, this, name));
        block->addWidget(namedText(label, error_book_parts::muted(&AppTokens::caption), this));
        stats->addLayout(block, 1);
    };
    stat(QString::number(s.total), QStringLiteral("Total"), &AppTokens::ink, QStringLiteral("statTotal"));
    stat(QString::number(s.active), QStringLiteral("Active"), [](const QObject*) { return kSummaryRed; }, QStringLiteral("activeCount"));
    stat(QString::number(s.graduated), QStringLiteral("Graduated"), [](const QObject*) { return kSummaryGreen; }, QStringLiteral("statGraduated"));
    stat(QString::number(error_card_rules::masteredPercent(mastered)) + QStringLiteral("%"), QStringLiteral("Mastered"), &AppTokens::accent, QStringLiteral("statMastered"));
    col->addLayout(stats);
}

void ErrorSummaryCard::addChips(QVBoxLayout* col, const ErrorBookAggregates& a) {
    // Each chip appears only for a count above zero. Its callback must then be set, because it is
    // called directly and calling an empty std::function throws std::bad_function_call.
    auto* chips = error_book_parts::wrapRow();
    if (a.highPriority > 0)
        chips->addWidget(error_book_parts::pill(QStringLiteral("🔴 ") + QString::number(a.highPriority) + QStringLiteral(" high priority"), false, [this] {
            Haptics::selection();
            actions_.onHighPriority();
        }, this, QStringLiteral("chipHigh")));
    if (a.stale > 0)
        chips->addWidget(error_book_parts::pill(QStringLiteral("⏰ ") + QString::number(a.stale) + QStringLiteral(" stale"), false, [this] {
            Haptics::selection();
            actions_.onStale();
        }, this, QStringLiteral("chipStale")));
    if (a.almostGraduated > 0)
        chips->addWidget(error_book_parts::pill(QStringLiteral("●●○ ") + QString::number(a.almostGraduated) + QStringLiteral(" almost graduated"), false, [this] {
            Haptics::selection();
            actions_.onAlmostGraduated();
        }, this, QStringLiteral("chipClose")));
    chips->addStretch(1);
    col->addLayout(chips);
}
