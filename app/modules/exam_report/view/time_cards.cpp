/*
 * Builds the time and guessing cards of the report from a ready TimeBehaviourContent. Each public
 * function creates a new SectionCard under the given parent, fills it through the small helpers
 * above and keeps no state, so the functions can be called in any order. The two cards that rest
 * on per-question timing return null when hasTiming is false, so callers must check for that.
 * Numbers, texts and verdict flags come from the content; this code picks layout and colours.
 */
#include "app/modules/exam_report/view/time_cards.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/spacing.h"
#include "app/modules/exam_report/view/report_view_parts.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/report_cards/section_card.h"
#include "app/widgets/report_cards/segment_bar.h"
#include "app/widgets/report_cards/tint_box.h"
#include "app/widgets/rounded_box.h"

using namespace report_view_parts;

namespace time_cards {
namespace {

// Opaque fixed colours for good and bad outcomes; they do not follow the theme as the AppTokens
// roles do.
const QColor kGreen = QColor::fromRgba(0xFF4CAF50);
const QColor kRed = QColor::fromRgba(0xFFF44336);

// An explicit colour always wins, even with muted set. Without one, muted picks the muted role and
// the default is the accent.
ColorRole roleOf(const std::optional<QColor>& color, bool muted = false) {
    if (color) return kit_color::fixed(*color);
    return muted ? ColorRole(&AppTokens::muted) : ColorRole(&AppTokens::accent);
}

// A label above its value. The box also carries both as "label: value" for screen readers, as the
// two are separate widgets.
QWidget* statTile(const TimeBehaviourContent::Tile& t, QWidget* parent) {
    auto* box = new RoundedBox(&AppTokens::surface2, &AppTokens::border, 10, parent);
    box->setObjectName(QStringLiteral("statTile"));
    box->setAccessibleName(t.label + QStringLiteral(": ") + t.value);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    col->setSpacing(Space::s2);
    col->addWidget(line(t.label, textStyle(500, 11, &AppTokens::muted), box));
    auto* value = line(t.value, textStyle(800, 16, roleOf(t.color, t.muted)), box);
    value->setObjectName(QStringLiteral("tileValue"));
    col->addWidget(value);
    return box;
}

void addTiles(QVBoxLayout* into, const QList<TimeBehaviourContent::Tile>& tiles, QWidget* parent) {
    auto* row = new QHBoxLayout;
    row->setSpacing(Space::s8);
    // Equal stretch gives each tile the same share of the row, so three tiles take about a third
    // each whatever their text.
    for (const auto& t : tiles) row->addWidget(statTile(t, parent), 1);
    into->addLayout(row);
}

// A tinted note (its text starts with its emoji).
QWidget* note(const QString& text, ColorRole tint, double fill, double border, QWidget* parent) {
    // fill and border are the strengths of the tint: callers here use 0.06 for the fill, with 0.25
    // or 0.0 for the border.
    auto* box = new TintBox(tint, fill, border, 10, parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    auto* t = new KitText(text, textStyle(500, 12, &AppTokens::ink), box);
    t->setObjectName(QStringLiteral("noteText"));
    row->addWidget(t, 1);
    return box;
}

// Draws one bar of a comparison. Bars to be compared must be given the same maximum, or their
// lengths would not be on one scale.
QHBoxLayout* compareBar(const QString& label, qint64 value, qint64 maximum, const QColor& color, QWidget* parent) {
    auto* row = new QHBoxLayout;
    row->setSpacing(Space::s8);
    auto* l = line(label, textStyle(700, 12, &AppTokens::ink), parent);
    // This fixed width and the 56 of the value label make the bars of all rows start and end at
    // the same place, so their lengths can be compared by eye.
    l->setFixedWidth(40);
    row->addWidget(l);
    auto* bar = new RatioBar(8, kit_color::fixed(color), kit_color::fixed(kit_color::at(color, 0.12)), parent);
    // Both numbers are whole, so they are cast first; integer division would give 0 for any value
    // below the maximum. 45 against 60 gives 0.75, and a maximum of 0 gives an empty bar instead
    // of a division by zero.
    bar->setValue(maximum > 0 ? static_cast<double>(value) / static_cast<double>(maximum) : 0.0);
    row->addWidget(bar, 1);
    auto* v = line(TimeBehaviourContent::formatSeconds(value), textStyle(700, 12, &AppTokens::muted), parent);
    v->setFixedWidth(56);
    v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(v);
    return row;
}

}  // namespace

QWidget* timeSummary(const TimeBehaviourContent& c, QWidget* parent) {
    auto* card = new SectionCard(QStringLiteral("schedule"), QStringLiteral("Time Summary"), c.summarySubtitle, parent);
    card->setObjectName(QStringLiteral("timeSummaryCard"));
    addTiles(card->body(), c.averages, card);
    // The comparison needs a positive average for rank one, which is also the scale of both bars.
    // Without it the card shows only the tiles.
    if (c.rankOneAverage > 0) {
        auto* box = new RoundedBox(&AppTokens::surface2, {}, 10, card);
        box->setObjectName(QStringLiteral("paceComparison"));
        auto* col = new QVBoxLayout(box);
        col->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
        col->setSpacing(Space::s8);
        // Resolved to a plain colour here because compareBar takes a QColor, from which it also
        // derives the faint track behind the bar.
        const QColor accent = AppTokens::accent(card);
        col->addLayout(compareBar(QStringLiteral("You"), c.averagePerQuestion, c.rankOneAverage, accent, box));
        // Value and maximum are the same, so this bar is always full and serves as the yardstick:
        // with 60 for rank one and 45 for the student, the bar above fills three quarters.
        col->addLayout(compareBar(QStringLiteral("#1"), c.rankOneAverage, c.rankOneAverage, kGreen, box));
        auto* tip = new KitText(c.paceTip, textStyle(500, 12, &AppTokens::muted), box);
        tip->setObjectName(QStringLiteral("paceTip"));
        col->addWidget(tip);
        card->body()->addWidget(box);
    }
    return card;
}

QWidget* behaviouralTags(const TimeBehaviourContent& c, QWidget* parent) {
    // Null stands for "no card", so the result must be tested before it is added to a layout.
    if (!c.hasTiming) return nullptr;
    auto* card = new SectionCard(QStringLiteral("psychology"), QStringLiteral("Behavioural Time Tags"), QString(), parent);
    card->setObjectName(QStringLiteral("behaviourTagsCard"));
    // Two tags a row keeps every label whole on a narrow window.
    auto* grid = new QGridLayout;
    grid->setSpacing(Space::s8);
    for (int i = 0; i < c.tags.size(); ++i) {
        const auto& t = c.tags[i];
        // Passing true makes a tag without a colour of its own muted instead of accent. The same
        // role then colours the box, the label and the count.
        const ColorRole color = roleOf(t.color, true);
        auto* box = new TintBox(color, 0.08, 0.25, 10, card);
        box->setObjectName(QStringLiteral("behaviourTag"));
        box->setAccessibleName(QStringLiteral("%1: %2, %3").arg(t.label).arg(t.count).arg(t.hint));
        auto* col = new QVBoxLayout(box);
        col->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
        col->setSpacing(Space::s2);
        auto* head = new QHBoxLayout;
        head->setSpacing(Space::s6);
        head->addWidget(line(t.label, textStyle(600, 12.5, color), box), 1);
        auto* count = line(QString::number(t.count), textStyle(800, 13, color), box);
        count->setObjectName(QStringLiteral("tagCount"));
        head->addWidget(count);
        col->addLayout(head);
        col->addWidget(line(t.hint, textStyle(500, 11, &AppTokens::muted), box));
        // Two to a row: index 3 goes to row 3 / 2 = 1, column 3 % 2 = 1.
        grid->addWidget(box, i / 2, i % 2);
    }
    card->body()->addLayout(grid);
    // The tip is optional; an empty text adds no note, so no bare red box appears under the tags.
    if (!c.rushedTip.isEmpty())
        card->body()->addWidget(note(c.rushedTip, kit_color::fixed(kRed), 0.06, 0.25, card));
    return card;
}

QWidget* timeBreakdown(const TimeBehaviourContent& c, QWidget* parent) {
    if (!c.hasTiming) return nullptr;
    auto* card = new SectionCard(QStringLiteral("schedule"), QStringLiteral("Per-Question Time"), c.breakdownSubtitle, parent);
    card->setObjectName(QStringLiteral("timeBreakdownCard"));
    // One row per question, in the order the content gives; nothing is sorted or dropped here.
    for (const auto& q : c.questions) {
        auto* box = new RoundedBox(&AppTokens::surface2, &AppTokens::border, 10, card);
        box->setObjectName(QStringLiteral("questionTimeRow"));
        // Passing all three strings to a single arg() call fills the markers in one pass, so a
        // topic that itself contains something like %3 is left as it is.
        box->setAccessibleName(QStringLiteral("%1 %2 %3").arg(q.number, q.topic, q.time));
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(Space::s12, Space::s6, Space::s12, Space::s6);
        row->setSpacing(Space::s8);
        auto* number = line(q.number, textStyle(800, 12.5, &AppTokens::ink), box);
        // The fixed widths of the number and of the badge line the topics up from row to row.
        number->setFixedWidth(36);
        row->addWidget(number);
        auto* badge = new RoundedBox(kit_color::fixed(kit_color::at(q.color, 0.12)), {}, 10, box);
        badge->setFixedSize(20, 20);
        auto* badgeRow = new QHBoxLayout(badge);
        badgeRow->setContentsMargins(0, 0, 0, 0);
        auto* icon = new KitIconView(q.icon, 14, nullptr, badge);
        // The icon is created without a colour role, so its colour is set here; the badge behind
        // it uses the same colour at 0.12.
        icon->setFixedColor(q.color);
        badgeRow->addWidget(icon, 0, Qt::AlignCenter);
        row->addWidget(badge);
        row->addWidget(line(q.topic, textStyle(500, 12.5, &AppTokens::ink), box), 1);
        // A question without a time gets no label at all, and the topic, which has the stretch,
        // takes over the space.
        if (!q.time.isEmpty()) row->addWidget(line(q.time, textStyle(700, 12, &AppTokens::muted), box));
        card->body()->addWidget(box);
    }
    return card;
}

// Does not look at hasTiming and always returns a card, unlike the two functions before it.
QWidget* guessIntelligence(const TimeBehaviourContent& c, QWidget* parent) {
    auto* card = new SectionCard(QStringLiteral("casino"), QStringLiteral("Guess Intelligence"), QStringLiteral("Should you have guessed?"), parent);
    card->setObjectName(QStringLiteral("guessCard"));
    addTiles(card->body(), c.guessTiles, card);
    // guessesPaid drives both the colour and the arrow, while the verdict's wording comes from the
    // content; the two must agree for the box to make sense.
    const QColor color = c.guessesPaid ? kGreen : kRed;
    auto* box = new TintBox(kit_color::fixed(color), 0.06, 0.25, 10, card);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    row->setSpacing(Space::s8);
    auto* icon = new KitIconView(c.guessesPaid ? QStringLiteral("trending_up") : QStringLiteral("trending_down"), 20, nullptr, box);
    icon->setFixedColor(color);
    // Keeps the arrow level with the verdict when the note below it wraps over several lines.
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Space::s2);
    auto* verdict = line(c.guessVerdict, fixedStyle(800, 13, color), box);
    verdict->setObjectName(QStringLiteral("guessVerdict"));
    texts->addWidget(verdict);
    texts->addWidget(new KitText(c.guessNote, textStyle(500, 11.5, &AppTokens::muted), box));
    row->addLayout(texts, 1);
    card->body()->addWidget(box);
    return card;
}

// The tile list chooses the form of the card: empty gives just the muted note, otherwise the tiles
// are followed by a tinted note. changeNote is shown in both cases, so it must suit either one.
QWidget* answerChangePattern(const TimeBehaviourContent& c, QWidget* parent) {
    auto* card = new SectionCard(QStringLiteral("swap_horizontal_circle"), QStringLiteral("Answer Change Pattern"), c.changeSubtitle, parent);
    card->setObjectName(QStringLiteral("answerChangeCard"));
    if (c.changeTiles.isEmpty()) {
        auto* text = new KitText(c.changeNote, textStyle(500, 12, &AppTokens::muted), card);
        text->setObjectName(QStringLiteral("changeNote"));
        card->body()->addWidget(text);
        return card;
    }
    addTiles(card->body(), c.changeTiles, card);
    // Green when the changes gained, red otherwise. The border strength of 0.0 leaves only the
    // fill, unlike the rushed tip.
    card->body()->addWidget(note(c.changeNote,
                                 kit_color::fixed(c.changesGained ? kGreen : kRed), 0.06, 0.0, card));
    return card;
}

}  // namespace time_cards
