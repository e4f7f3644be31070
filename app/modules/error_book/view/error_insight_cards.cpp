/*
 * Builds the insight cards of the error book, each by a free function that makes a widget tree
 * under the given parent and returns its root. The figures are read once while building and
 * nothing is kept here, so new data needs a new card. Taps leave through the callbacks passed in.
 * Colours are mostly handed on as functions of a widget rather than as values, so they are looked
 * up from the theme for the widget that shows them.
 */
#include "app/modules/error_book/view/error_insight_cards.h"
#include "app/helpers/theme_context.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

#include "app/helpers/clock.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/modules/error_book/store/error_book_store.h"
#include "app/modules/error_book/store/error_trend.h"
#include "app/modules/error_book/view/error_book_parts.h"
#include "app/modules/error_book/view/error_heatmap_view.h"
#include "app/modules/error_book/view/error_trend_views.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/styled_text.h"

namespace error_insight_cards {

namespace {

// The body of a folding section: its own column, inset under the section's header.
QVBoxLayout* sectionColumn(QWidget* box) {
    // Giving the box to the constructor installs the layout on it, so a caller adds to the
    // returned column and must not set another layout on the same box.
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(Space::s16, Space::s4, Space::s16, Space::s12);
    return col;
}

// An icon before a bold caption, the head of a small card.
QHBoxLayout* iconHead(const QString& icon, KitIconView::ColorFor colour, const QString& title, QWidget* parent, const QString& name = {}) {
    // The row has no parent layout yet: the caller must add it to one. Its widgets already belong
    // to `parent`.
    auto* head = new QHBoxLayout;
    head->setSpacing(Space::s6);
    head->addWidget(new KitIconView(icon, 16, colour, parent));
    // The title takes the stretch, so whatever a caller appends later, such as the heatmap's
    // legend, ends up at the right.
    head->addWidget(namedText(title, error_book_parts::bold(&AppTokens::caption), parent, name), 1);
    return head;
}

// A small filled badge with a bold caption in the on-accent colour.
QWidget* badge(ColorRole fill, const QString& text, const QString& name, QWidget* parent) {
    auto* box = new RoundedBox(fill, nullptr, 10, parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(Space::s8, Space::s2, Space::s8, Space::s2);
    row->addWidget(namedText(text, [](const QObject* o) { return sheet_parts::weighted(AppTokens::caption(o), 700).withColor(AppTokens::onAccent(o)); },
                                          box, name));
    return box;
}

}  // namespace

QWidget* impactCard(const ImpactSummary& impact, QWidget* parent) {
    auto* card = new RoundedBox([](const QObject* o) { return kit_color::at(AppTokens::warning(o), 0.08); },
                                [](const QObject* o) { return kit_color::at(AppTokens::warning(o), 0.30); }, 12, parent);
    card->setObjectName(QStringLiteral("impactCard"));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s12);
    col->addWidget(namedText(QStringLiteral("Recoverable: %1 marks").arg(impact.totalRecoverable),
                                          [](const QObject* o) { return sheet_parts::weighted(AppTokens::body(o), 700).withColor(AppTokens::warning(o)); }, card,
                                          QStringLiteral("impactLine")));
    // The minus signs are part of the text, so the three amounts are expected to be zero or more:
    // 4 shows as "-4", but -4 would show as "--4".
    col->addWidget(namedText(QStringLiteral("Wrong: -%1 · Changed: -%2 · Lucky at risk: -%3")
                                              .arg(impact.wrongMarksLost)
                                              .arg(impact.changedMarksLost)
                                              .arg(impact.luckyMarksAtRisk),
                                          error_book_parts::muted(&AppTokens::caption), card));
    return card;
}

// Only the count comes from the caller; the 30 days and the 40% are fixed wording, so they have to
// be edited here if the rule behind the count changes. A count of 0 still builds a card, which
// leaves the choice to show it with the caller.
QWidget* decayCard(qsizetype decayed, std::function<void()> onRetest, QWidget* parent) {
    auto* card = new QWidget(parent);
    QVBoxLayout* col = sectionColumn(card);
    col->addWidget(namedText(QStringLiteral("Decay alert: %1 graduated 30+ days ago").arg(decayed), error_book_parts::bold(&AppTokens::body), card,
                                          QStringLiteral("decayLine")));
    col->addWidget(namedText(QStringLiteral("Forgetting curve estimates ~40% retention. Quick retest recommended."),
                                          error_book_parts::muted(&AppTokens::caption), card));
    // The callback has this one use, so it is moved into the pill instead of copied.
    col->addWidget(error_book_parts::pill(QStringLiteral("Quick retest"), false, std::move(onRetest), card, QStringLiteral("quickRetest")));
    return card;
}

QWidget* hotspotList(const QList<TopicHotspot>& hotspots, const QString& filterTopic, std::function<void(const QString&)> onTopic, QWidget* parent) {
    auto* list = new QWidget(parent);
    QVBoxLayout* col = sectionColumn(list);
    auto* title = new QHBoxLayout;
    title->setSpacing(Space::s6);
    title->addWidget(new KitIconView(QStringLiteral("local_fire_department"), 18, &AppTokens::danger, list));
    title->addWidget(namedText(QStringLiteral("Error hotspots"), error_book_parts::bold(&AppTokens::body), list), 1);
    col->addLayout(title);
    col->addWidget(namedText(QStringLiteral("Where your errors cluster. Tap to focus."), error_book_parts::muted(&AppTokens::caption), list,
                                          QStringLiteral("hotspotsHint")));
    // Fractions are matched to hotspots by index, so barFractions has to return one for each
    // hotspot in the same order; at(i) below relies on it.
    const QList<double> fractions = error_trend::barFractions(hotspots);
    for (int i = 0; i < hotspots.size(); ++i) {
        const TopicHotspot& h = hotspots.at(i);
        // The topic and its total always show, the two marked counts only above zero. A total of
        // 12 with 3 high and 0 stale reads as the topic, 12 and 🔴3, with no clock.
        QString text = h.topic + QStringLiteral("  ") + QString::number(h.count);
        if (h.high > 0) text += QStringLiteral("  🔴") + QString::number(h.high);
        if (h.stale > 0) text += QStringLiteral("  ⏰") + QString::number(h.stale);
        // The pill is lit when its topic is the current filter. The topic is copied into the
        // handler because `h` refers into the caller's list, which may be gone when the tap comes;
        // onTopic is copied too, since every row needs its own.
        col->addWidget(error_book_parts::pill(text, filterTopic == h.topic, [onTopic, topic = h.topic] {
            Haptics::selection();
            onTopic(topic);
        }, list, QStringLiteral("hotspotRow")));
        // A single high-priority error is enough to turn the whole bar to the danger colour; its
        // length still comes from the fraction alone.
        col->addWidget(new ErrorHotspotBar(fractions.at(i), h.high > 0 ? ColorRole(&AppTokens::danger) : ColorRole(&AppTokens::accent), list));
    }
    return list;
}

QWidget* trendCard(const QList<HeatmapDay>& days, qint64 active, qint64 graduatedThisWeek, QWidget* parent) {
    const QList<qint64> series = error_trend::series(days);
    auto* trend = new QWidget(parent);
    QVBoxLayout* col = sectionColumn(trend);
    // For an empty series max_element returns the end iterator, which must not be dereferenced, so
    // the peak is then 0.
    const qint64 peak = series.isEmpty() ? 0 : *std::max_element(series.cbegin(), series.cend());
    // The start value is a qint64 because accumulate sums in the type of that value; a plain 0
    // would add up in int. A series of 0, 3, 1 gives a peak of 3 and a total of 4.
    const qint64 added = std::accumulate(series.cbegin(), series.cend(), qint64(0));
    // "30d" is fixed text, while the peak and the total run over the whole series, so `days` has
    // to cover that span for the labels to hold.
    col->addWidget(namedText(QStringLiteral("Current %1  ·  Peak (30d) %2  ·  Graduated 7d %3  ·  Added 30d %4")
                                              .arg(active)
                                              .arg(peak)
                                              .arg(graduatedThisWeek)
                                              .arg(added),
                                          error_book_parts::bold(&AppTokens::caption), trend, QStringLiteral("trendStats")));
    // The line, the footer and the figures above all use the same series, so they describe the
    // same days.
    col->addWidget(new ErrorSparkline(series, trend));
    col->addWidget(namedText(error_trend::footer(series), error_book_parts::muted(&AppTokens::caption), trend, QStringLiteral("trendFooter")));
    return trend;
}

QWidget* heatmapCard(const QList<HeatmapDay>& days, QWidget* parent) {
    auto* card = new RoundedBox(&AppTokens::surface, &AppTokens::border, 12, parent);
    card->setObjectName(QStringLiteral("heatmapCard"));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s12);
    // The title on the left, what the two colours mean on the right.
    QHBoxLayout* head = iconHead(QStringLiteral("calendar_month"), &AppTokens::accent, QStringLiteral("Activity (last 6 weeks)"), card,
                                 QStringLiteral("heatmapTitle"));
    // Appends a dot and its label to the title's row, so the order of the calls below is the order
    // from left to right.
    const auto legendDot = [card, head](ColorRole colour, const QString& label) {
        // 0.6 is the strength ErrorHeatmapView paints its created and graduated squares with;
        // change both together or the legend no longer matches the grid.
        auto* dot = new RoundedBox([colour](const QObject* o) { return kit_color::at(colour(o), 0.6); }, nullptr, 2, card);
        dot->setFixedSize(8, 8);
        head->addWidget(dot, 0, Qt::AlignVCenter);
        // The row's own spacing also falls between the dot and the label, so this spacer is short
        // by that amount: s6 + (3 - s6) leaves 3.
        head->addSpacing(3 - Space::s6);
        head->addWidget(namedText(label,
                                               [](const QObject* o) {
                                                   TextStyle t = AppTokens::caption(o);
                                                   // Setting the size replaces the caption's own, so
                                                   // the text scale has to be applied again here; at a
                                                   // scale of 1.2 the label is 11.4 points. Without it
                                                   // the legend would ignore the scale.
                                                   t.font.setPointSizeF(9.5 * theme_context::textScale(o));
                                                   t.color = AppTokens::muted(o);
                                                   return t;
                                               },
                                               card, QStringLiteral("heatmapLegend")));
    };
    legendDot(&AppTokens::danger, QStringLiteral("New errors"));
    legendDot(&AppTokens::success, QStringLiteral("Graduated"));
    col->addLayout(head);
    // The clock is read once, so the squares stay tied to the day on which the card was built.
    col->addWidget(new ErrorHeatmapView(error_heatmap::cells(days, Clock::now()), card));
    return card;
}

QWidget* conceptClusters(const QList<ConceptErrorGroup>& groups, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(Space::s16, Space::s4, Space::s16, Space::s12);
    grid->setSpacing(Space::s6);
    // The head spans all four columns: three for the chips and an empty one that takes the spare
    // width.
    grid->addLayout(iconHead(QStringLiteral("hub"), &AppTokens::accent, QStringLiteral("Errors by concept"), box), 0, 0, 1, 4);
    // Takes the first eight in the caller's order, with no sorting here, so the groups should
    // arrive with the most important first. A shorter list is taken whole.
    const QList<ConceptErrorGroup> shown = groups.mid(0, 8);
    for (int i = 0; i < shown.size(); ++i) {
        auto* chip = new RoundedBox([](const QObject* o) { return kit_color::at(AppTokens::danger(o), 0.10); },
                                    [](const QObject* o) { return kit_color::at(AppTokens::danger(o), 0.30); }, 14, box);
        chip->setObjectName(QStringLiteral("conceptChip"));
        auto* row = new QHBoxLayout(chip);
        row->setContentsMargins(Space::s8, Space::s4, Space::s8, Space::s4);
        row->addWidget(namedText(QStringLiteral("%1 · %2").arg(shown[i].conceptName).arg(shown[i].errorCount),
                                              [](const QObject* o) { return sheet_parts::weighted(AppTokens::caption(o), 600).withColor(AppTokens::danger(o)); },
                                              chip, QStringLiteral("conceptChipText")));
        // Row 0 holds the head, so chips start in row 1, three to a row: index 4 lands in row 2,
        // column 1, and eight chips end in row 3.
        grid->addWidget(chip, 1 + i / 3, i % 3, Qt::AlignLeft);
    }
    // The empty fourth column takes all the spare width; without it the chip columns would spread
    // across the box.
    grid->setColumnStretch(3, 1);
    return box;
}

QWidget* readingRecs(const QList<ReadingRecommendation>& recs, QWidget* parent) {
    auto* box = new QWidget(parent);
    QVBoxLayout* col = sectionColumn(box);
    col->setSpacing(Space::s6);
    col->addLayout(iconHead(QStringLiteral("menu_book"), &AppTokens::success, QStringLiteral("Read these to fix the most errors"), box));
    // At most three, in the order given. The shortened list is a temporary that lives until the
    // loop ends, so `rec` is valid in the body but must not be kept by reference.
    for (const ReadingRecommendation& rec : recs.mid(0, 3)) {
        auto* row = new QHBoxLayout;
        row->addWidget(new KitIconView(QStringLiteral("chevron_right"), 16, &AppTokens::success, box));
        // A title may take two lines, and its stretch below holds the badge at the right end.
        KitText* title = namedText(rec.title, &AppTokens::body, box, QStringLiteral("readingTitle"));
        title->setMaxLines(2);
        title->setProperty("textMayBeCut", true);
        row->addWidget(title, 1);
        // The number is how many concepts the reading addresses.
        row->addWidget(badge(&AppTokens::success, QStringLiteral("fixes %1").arg(rec.addressesConceptCount), QStringLiteral("readingFixes"), box));
        col->addLayout(row);
    }
    return box;
}

QWidget* topperCard(const TopperGap& gap, QWidget* parent) {
    auto* card = new RoundedBox([](const QObject* o) { return kit_color::at(AppTokens::accent(o), 0.06); },
                                [](const QObject* o) { return kit_color::at(AppTokens::accent(o), 0.30); }, 12, parent);
    card->setObjectName(QStringLiteral("topperCard"));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s12);
    col->setSpacing(Space::s6);
    auto* header = new QHBoxLayout;
    header->addWidget(new KitIconView(QStringLiteral("military_tech"), 18, &AppTokens::accent, card));
    header->addWidget(namedText(QStringLiteral("Gap vs top performers"), error_book_parts::bold(&AppTokens::titleSm), card), 1);
    col->addLayout(header);
    col->addWidget(namedText(QStringLiteral("Topics where you have more errors than the top 25%"), error_book_parts::muted(&AppTokens::caption), card));
    // topperRows decides which topics appear and in what order. The plus sign is fixed text, so
    // sizes are expected above zero: 3 shows as "+3". With no rows the card keeps just its header
    // and its explanation.
    for (const auto& [topic, size] : ErrorBookStore::topperRows(gap)) {
        auto* row = new QHBoxLayout;
        row->addWidget(namedText(topic, &AppTokens::body, card, QStringLiteral("topperTopic")), 1);
        row->addWidget(badge(&AppTokens::accent, QStringLiteral("+%1").arg(size), QStringLiteral("topperGap"), card));
        col->addLayout(row);
    }
    return card;
}

}  // namespace error_insight_cards
