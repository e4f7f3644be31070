/*
 * Lays out the score card in one pass from ready-made strings, colours and numbers, and paints its
 * background. The constructor first installs a vertical layout, then calls the add functions,
 * which append to that layout through column(); their call order is therefore the order on screen.
 * The content isn't stored, so showing other values takes a new card. Optional parts, such as the
 * zone pill, the marking note and the rank-1 line, are left out when their text is empty.
 * paintEvent draws the wash and border beneath the child widgets.
 */
#include "app/modules/exam_report/view/score_hero_card.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/spacing.h"
#include "app/modules/exam_report/view/report_view_parts.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/report_cards/segment_bar.h"
#include "app/widgets/report_cards/tint_pill.h"
#include "app/widgets/rounded_box.h"

using namespace report_view_parts;

namespace {

// The cast is unchecked: the card must already have a layout and it must be a QVBoxLayout. The
// constructor meets this by creating the column before the first add function runs.
QVBoxLayout* column(QWidget* card) { return static_cast<QVBoxLayout*>(card->layout()); }

QWidget* summaryStat(const QString& label, const QString& value, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Space::s2);
    auto* v = line(value, textStyle(800, 15, &AppTokens::ink), box);
    v->setAlignment(Qt::AlignCenter);
    // The label is part of the object name, so "Time" gives "stat_Time". Labels must differ within
    // the card for a value to be found by name.
    v->setObjectName(QStringLiteral("stat_") + label);
    auto* l = line(label, textStyle(500, 10.5, &AppTokens::muted), box);
    l->setAlignment(Qt::AlignCenter);
    col->addWidget(v);
    col->addWidget(l);
    // The box carries the pair as one phrase, such as "Rank: 5", so the figure isn't announced
    // without its meaning.
    box->setAccessibleName(label + QStringLiteral(": ") + value);
    return box;
}

QWidget* divider(QWidget* parent) {
    auto* d = new RoundedBox(&AppTokens::border, {}, 0, parent);
    d->setFixedSize(1, 32);
    return d;
}

// A small bordered box holding one row.
QHBoxLayout* infoBox(QWidget* card, const QString& name) {
    // Works together with column(): the box is appended to the card's layout here, and the caller
    // gets the row to fill. Callers reach the box through row->parentWidget() and use it as the
    // parent of what they add.
    auto* box = new RoundedBox(&AppTokens::surface, &AppTokens::border, 8, card);
    box->setObjectName(name);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    row->setSpacing(Space::s4);
    column(card)->addWidget(box);
    return row;
}

}  // namespace

ScoreHeroCard::ScoreHeroCard(const ScoreHeroContent& c, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("scoreHeroCard"));
    // Both values go into one arg() call, which fills the two places in a single pass; a "%1"
    // inside the score would not be replaced again. A score of 142 and a total of 200 read "Your
    // score 142 of 200".
    setAccessibleName(QStringLiteral("Your score %1 of %2").arg(c.score, c.total));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    // The layout adds no gaps of its own. They are set one by one below, so that a part that is
    // left out can take its gap with it.
    col->setSpacing(0);
    addHeader(c);
    col->addSpacing(Space::s12);
    addScoreBlock(c);
    col->addSpacing(Space::s12);
    addStats(c);
    col->addSpacing(Space::s12);
    addBreakdown(c);
    // Adds to the Space::s12 that addBreakdown leaves below its bar, so the marking box stands off
    // by the sum of both.
    col->addSpacing(Space::s8);
    addMarking(c);
    // No spacing is added before this call because addRankOne brings its own gap, and only when it
    // has a line to show. Adding one here would leave a double gap on reports without a rank-1
    // score.
    addRankOne(c);
    col->addSpacing(Space::s8);
    auto* progress = new RatioBar(6, &AppTokens::accent, [](const QObject* o) { return kit_color::at(AppTokens::accent(o), 0.15); }, this);
    progress->setObjectName(QStringLiteral("scoreProgress"));
    progress->setValue(c.progress);
    col->addWidget(progress);
}

void ScoreHeroCard::addHeader(const ScoreHeroContent& c) {
    auto* row = new QHBoxLayout;
    row->setSpacing(Space::s12);
    auto* badge = new RoundedBox(&AppTokens::accent, {}, 12, this);
    badge->setFixedSize(40, 40);
    auto* badgeRow = new QHBoxLayout(badge);
    badgeRow->setContentsMargins(0, 0, 0, 0);
    auto* icon = new KitIconView(QStringLiteral("insights"), 22, nullptr, badge);
    icon->setFixedColor(Qt::white);
    badgeRow->addWidget(icon, 0, Qt::AlignCenter);
    row->addWidget(badge);
    // The stretch gives the title the spare width, which pushes the zone pill to the right edge.
    row->addWidget(line(QStringLiteral("Your Score"), textStyle(700, 15, &AppTokens::accent), this), 1);
    if (!c.zone.isEmpty()) {
        auto* pill = new TintPill(c.zone, c.zoneColor, TintPill::Style{9.5, 800, 0.15, 1.0}, this);
        pill->setObjectName(QStringLiteral("zonePill"));
        row->addWidget(pill);
    }
    column(this)->addLayout(row);
}

void ScoreHeroCard::addScoreBlock(const ScoreHeroContent& c) {
    auto* score = line(c.score, textStyle(900, 44, &AppTokens::ink), this);
    score->setObjectName(QStringLiteral("heroScore"));
    score->setAlignment(Qt::AlignCenter);
    column(this)->addWidget(score);
    auto* rule = new RoundedBox(&AppTokens::accent, {}, 1, this);
    rule->setFixedSize(60, 2);
    // The texts around it fill the column and centre their own content; the rule is a box of fixed
    // size, so it is centred as a widget instead.
    column(this)->addWidget(rule, 0, Qt::AlignHCenter);
    column(this)->addSpacing(Space::s4);
    auto* total = line(c.total, textStyle(600, 15, &AppTokens::muted), this);
    total->setObjectName(QStringLiteral("heroTotal"));
    total->setAlignment(Qt::AlignCenter);
    column(this)->addWidget(total);
    auto* marks = line(QStringLiteral("marks"), &AppTokens::caption, this);
    marks->setAlignment(Qt::AlignCenter);
    column(this)->addWidget(marks);
}

void ScoreHeroCard::addStats(const ScoreHeroContent& c) {
    auto* row = new QHBoxLayout;
    row->setSpacing(Space::s8);
    // The three figures have the same stretch and the dividers none, so the spare width is shared
    // among the figures while the dividers stay 1 pixel wide.
    row->addWidget(summaryStat(QStringLiteral("Accuracy"), c.accuracy, this), 1);
    row->addWidget(divider(this));
    row->addWidget(summaryStat(QStringLiteral("Time"), c.time, this), 1);
    row->addWidget(divider(this));
    row->addWidget(summaryStat(QStringLiteral("Rank"), c.rank, this), 1);
    column(this)->addLayout(row);
}

void ScoreHeroCard::addBreakdown(const ScoreHeroContent& c) {
    auto* row = new QHBoxLayout;
    row->setSpacing(Space::s8);
    for (const auto& chip : c.chips) {
        TintPill::Style chipStyle;
        // Only the icon is set per chip; the other style values keep TintPill's defaults.
        chipStyle.icon = chip.icon;
        auto* pill = new TintPill(chip.text, chip.color, chipStyle, this);
        // The chips share one object name, so looking them up by it yields the whole group rather
        // than a particular one.
        pill->setObjectName(QStringLiteral("breakdownChip"));
        row->addWidget(pill);
    }
    // Keeps the chips to the left and the share at the right edge, however many chips there are.
    row->addStretch(1);
    // The share of all the paper's questions answered right, named: beside the accuracy (right
    // of those answered) a bare percentage reads as a second, different accuracy.
    auto* share = line(c.correctShare + QStringLiteral(" of questions right"), textStyle(800, 13, &AppTokens::accent), this);
    share->setObjectName(QStringLiteral("correctShare"));
    row->addWidget(share);
    column(this)->addLayout(row);
    column(this)->addSpacing(Space::s6);
    auto* bar = new SegmentBar(8, &AppTokens::muted, this);
    bar->setObjectName(QStringLiteral("breakdownBar"));
    QList<SegmentBar::Segment> segments;
    // The counts are passed on as they are, with no scaling to fractions: 60, 25 and 15 questions
    // become 60.0, 25.0 and 15.0.
    for (const auto& s : c.segments) segments.append({static_cast<double>(s.count), s.color});
    bar->setSegments(segments);
    column(this)->addWidget(bar);
    column(this)->addSpacing(Space::s12);
}

void ScoreHeroCard::addMarking(const ScoreHeroContent& c) {
    QHBoxLayout* row = infoBox(this, QStringLiteral("markingLine"));
    // The box that infoBox created; the pieces below are made as its children.
    QWidget* box = row->parentWidget();
    row->addWidget(new KitIconView(QStringLiteral("calculate"), 16, &AppTokens::muted, box));
    row->addWidget(line(QStringLiteral("Marking: "), &AppTokens::caption, box));
    // fromRgba keeps the alpha byte of the constant, so the constant must carry it: 0xFF in the
    // top byte is opaque, 0x00 would make the text invisible.
    row->addWidget(line(c.earned, fixedStyle(700, 12, QColor::fromRgba(ScoreHeroContent::kCorrect)), box));
    row->addWidget(line(QStringLiteral("  ·  "), &AppTokens::caption, box));
    row->addWidget(line(c.lost, fixedStyle(700, 12, QColor::fromRgba(ScoreHeroContent::kWrong)), box));
    // Separates the earned and lost marks on the left from the total and its note on the right.
    row->addStretch(1);
    row->addWidget(line(c.markingTotal, textStyle(700, 12, &AppTokens::ink), box));
    if (!c.markingNote.isEmpty()) {
        auto* note = line(c.markingNote, textStyle(500, 10, &AppTokens::muted), box);
        note->setObjectName(QStringLiteral("markingNote"));
        row->addWidget(note);
    }
}

void ScoreHeroCard::addRankOne(const ScoreHeroContent& c) {
    // Returns before the gap and the box are made, so an empty line leaves no trace in the layout.
    if (c.rankOneLine.isEmpty()) return;
    column(this)->addSpacing(Space::s8);
    QHBoxLayout* row = infoBox(this, QStringLiteral("rankOneLine"));
    QWidget* box = row->parentWidget();
    // Replaces the tighter spacing infoBox set, for this row alone.
    row->setSpacing(Space::s6);
    auto* trophy = new KitIconView(QStringLiteral("emoji_events"), 16, nullptr, box);
    trophy->setFixedColor(QColor::fromRgba(ScoreHeroContent::kSkipped));
    row->addWidget(trophy);
    row->addWidget(line(c.rankOneLine, textStyle(500, 11, &AppTokens::ink), box), 1);
}

// An accent wash from the top left (12 %) to the bottom right (4 %), with an accent border.
void ScoreHeroCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards on each side: a 1-pixel pen is centred on its path, so a path at 0.5
    // covers exactly 0 to 1. On the widget's edge, half of the border would be cut off.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor accent = AppTokens::accent(this);
    QLinearGradient wash(box.topLeft(), box.bottomRight());
    wash.setColorAt(0, kit_color::at(accent, 0.12));
    wash.setColorAt(1, kit_color::at(accent, 0.04));
    // The surface colour goes down first because the wash is nearly transparent; without this
    // layer whatever lies behind the card would show through. It is drawn without a pen, so the
    // border is painted once, in the second pass.
    p.setBrush(AppTokens::surface(this));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(box, 16, 16);
    p.setBrush(wash);
    p.setPen(QPen(kit_color::at(accent, 0.25), 1));
    p.drawRoundedRect(box, 16, 16);
}
