/*
 * Builds the cards that set an attempt beside rank 1's, one free function per card. The figures,
 * texts and tips come ready-made in a RankOneContent; the code here lays them out and keeps no
 * state, so new content means building new cards. The topic and question cards return null when
 * the content says not to show them, and a caller has to check for that before adding them to a
 * layout. The cards with value columns share one grid recipe, which is what lines up figures that
 * sit in separate layouts.
 */
#include "app/modules/exam_report/view/rank_one_cards.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/spacing.h"
#include "app/modules/exam_report/view/report_view_parts.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/report_cards/section_card.h"
#include "app/widgets/report_cards/tint_box.h"
#include "app/widgets/report_cards/tint_pill.h"
#include "app/widgets/rounded_box.h"

using namespace report_view_parts;

namespace rank_one_cards {
namespace {

// Green stands for rank 1 next to the attempt's accent colour, and also for right answers, with
// red for wrong ones. These are fixed colours, while the accent and muted tones are looked up
// through AppTokens for a given widget.
const QColor kGreen = QColor::fromRgba(0xFF4CAF50);
const QColor kRed = QColor::fromRgba(0xFFF44336);
const QColor kOrange = QColor::fromRgba(0xFFFF9800);
const QColor kPurple = QColor::fromRgba(0xFF9C27B0);

// Two thin bars sharing the width 6 px apart, in the ratio of the two values.
class PairBar : public QWidget {
public:
    // The first value is the attempt's and is drawn on the left in the accent colour; the second
    // is rank 1's, in green. Swapping the arguments would swap the meaning of the bars.
    PairBar(int a, int b, QWidget* parent) : QWidget(parent), a_(a), b_(b) { setFixedHeight(4); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // The 6 pixels of gap come off before the split, and the lower bound of 0 keeps a very
        // narrow widget from getting negative widths. At 206 pixels with the values 3 and 1, the
        // room is 200, the first bar is 150 wide, and the second starts at 156 and is 50 wide.
        const double room = std::max(0.0, width() - 6.0);
        const double first = room * a_ / double(a_ + b_);
        p.setBrush(AppTokens::accent(this));
        p.drawRoundedRect(QRectF(0, 0, first, height()), 2, 2);
        p.setBrush(kGreen);
        p.drawRoundedRect(QRectF(first + 6, 0, room - first, height()), 2, 2);
    }

private:
    int a_, b_;
};

// The 4 : 3 : 3 grid of the two-column cards: a label column, then the attempt's and rank 1's
// values with 12 px between them (an empty column of its own, so that a header without labels
// splits its width exactly like the rows under it).
constexpr int kYouColumn = 1, kRankOneColumn = 3;
QGridLayout* twoColumnGrid() {
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    // The gap between the values is the empty third column, so the grid's own spacing stays at
    // zero; any other value would be added on top of it. A grid 312 pixels wide has 300 left after
    // the 12-pixel gap and splits them 120, 90 and 90.
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(Space::s8);
    grid->setColumnStretch(0, 4);
    grid->setColumnStretch(kYouColumn, 3);
    grid->setColumnMinimumWidth(2, Space::s12);
    grid->setColumnStretch(kRankOneColumn, 3);
    return grid;
}

// A cell of a 4 : 3 : 3 grid: its text's own width must not bend the shares.
template <typename W>
W* shareCell(W* w) {
    // Ignored makes the layout disregard the widget's width hint, so the column stretches alone
    // set the width. The vertical policy is kept, and the same pointer is returned so that the
    // call can sit inside addWidget.
    w->setSizePolicy(QSizePolicy::Ignored, w->sizePolicy().verticalPolicy());
    return w;
}

// "YOU" and "#1" over the value columns of a 4 : 3 : 3 grid, at its first row.
void addHeader(QGridLayout* grid, QWidget* parent) {
    // Takes row 0 of the grid, the row that addRow leaves free.
    auto* you = line(QStringLiteral("YOU"), textStyle(700, 10.5, &AppTokens::accent), parent);
    you->setAlignment(Qt::AlignRight);
    you->setObjectName(QStringLiteral("columnHeaderYou"));
    auto* one = line(QStringLiteral("#1"), fixedStyle(700, 10.5, kGreen), parent);
    one->setAlignment(Qt::AlignRight);
    one->setObjectName(QStringLiteral("columnHeaderRankOne"));
    grid->addWidget(shareCell(you), 0, kYouColumn);
    grid->addWidget(shareCell(one), 0, kRankOneColumn);
}

void addRow(QGridLayout* grid, const RankOneContent::TwoCol& row, QWidget* parent) {
    // A new QGridLayout already reports one row. The first call therefore lands in row 1, right
    // under the header in row 0, and each later call goes one row further down.
    const int r = grid->rowCount();
    auto* label = line(row.label, textStyle(500, 12, &AppTokens::muted), parent);
    grid->addWidget(shareCell(label), r, 0);
    auto* you = line(row.you, textStyle(700, 13, &AppTokens::ink), parent);
    you->setAlignment(Qt::AlignRight);
    you->setObjectName(QStringLiteral("youValue"));
    auto* one = line(row.rank1, textStyle(700, 13, &AppTokens::ink), parent);
    one->setAlignment(Qt::AlignRight);
    one->setObjectName(QStringLiteral("rankOneValue"));
    grid->addWidget(shareCell(you), r, kYouColumn);
    grid->addWidget(shareCell(one), r, kRankOneColumn);
}

// Does not check for an empty text; the callers do that and leave the box out. The one colour
// serves both for the tint of the box and for the glyph in its text.
QWidget* tip(const QString& text, const QColor& color, double fill, double border, QWidget* parent) {
    auto* box = new TintBox(kit_color::fixed(color), fill, border, 10, parent);
    box->setObjectName(QStringLiteral("rankOneTip"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    row->addWidget(glyphText(text, textStyle(500, 12, &AppTokens::ink), kit_color::fixed(color), box), 1);
    return box;
}

QWidget* heroColumn(const RankOneContent::HeroColumn& c, const QString& label, ColorRole role, QWidget* parent) {
    auto* col = new QWidget(parent);
    auto* v = new QVBoxLayout(col);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(Space::s2);
    // The pill takes a finished colour, so the role is called here with the parent. The accuracy
    // line further down is given the role itself.
    v->addWidget(new TintPill(label, role(parent), TintPill::Style{10.5, 700, 0.12, 0.0}, col), 0, Qt::AlignHCenter);
    v->addSpacing(Space::s4);
    auto* score = new QHBoxLayout;
    score->setSpacing(0);
    // The stretches on both sides keep score and total together in the middle, and the bottom
    // alignment sets the small total at the foot of the large score.
    score->addStretch(1);
    auto* big = line(c.score, textStyle(900, 28, &AppTokens::ink), col);
    big->setObjectName(QStringLiteral("heroColumnScore"));
    score->addWidget(big, 0, Qt::AlignBottom);
    score->addWidget(line(c.total, textStyle(600, 13, &AppTokens::muted), col), 0, Qt::AlignBottom);
    score->addStretch(1);
    v->addLayout(score);
    // Centres a line, appends it to the column and hands it back, so that the rank line can still
    // be given its object name in the same statement.
    const auto centred = [&](KitText* t) {
        t->setAlignment(Qt::AlignHCenter);
        v->addWidget(t);
        return t;
    };
    centred(line(QStringLiteral("marks"), textStyle(500, 11, &AppTokens::muted), col));
    centred(line(c.accuracy, textStyle(800, 14, role), col));
    centred(line(QStringLiteral("accuracy"), textStyle(500, 11, &AppTokens::muted), col));
    centred(line(c.time, textStyle(700, 13, &AppTokens::ink), col));
    // A column without a rank ends with its time line instead of leaving an empty label.
    if (!c.rank.isEmpty()) centred(line(c.rank, textStyle(600, 10, &AppTokens::muted), col))->setObjectName(QStringLiteral("heroColumnRank"));
    return col;
}

// Has the shape of a colour role, so the fixed green can be passed where heroColumn expects a
// lookup such as AppTokens::accent. The widget it is given does not matter.
QColor greenRole(const QObject*) { return kGreen; }

QWidget* markIcon(RankOneContent::Mark m, QWidget* parent) {
    // A blank mark gets its colour from the muted role. Right and wrong pass no role and receive a
    // fixed colour in the next statement, so the two conditions on blank have to stay in step.
    auto* icon = new KitIconView(m == RankOneContent::Mark::right   ? QStringLiteral("check_circle")
                                 : m == RankOneContent::Mark::wrong ? QStringLiteral("cancel")
                                                                    : QStringLiteral("remove_circle_outline"),
                                 16, m == RankOneContent::Mark::blank ? &AppTokens::muted : nullptr, parent);
    if (m != RankOneContent::Mark::blank) icon->setFixedColor(m == RankOneContent::Mark::right ? kGreen : kRed);
    // The same 28 pixels as the "You" and "#1" headings in questions(), so that the icons stand
    // under them.
    icon->setFixedWidth(28);
    return icon;
}

}  // namespace

QWidget* hero(const RankOneContent& c, QWidget* parent) {
    auto* card = new SectionCard(QStringLiteral("emoji_events"), QStringLiteral("Head-to-Head"), QStringLiteral("You vs Rank 1"), parent);
    card->setObjectName(QStringLiteral("vsRank1Hero"));
    auto* row = new QHBoxLayout;
    // Both columns have a stretch of 1 and the rule between them is one pixel wide, so the two
    // sides get equal shares.
    row->addWidget(heroColumn(c.youColumn, QStringLiteral("YOU"), &AppTokens::accent, card), 1);
    auto* rule = new RoundedBox(&AppTokens::border, {}, 0, card);
    rule->setFixedSize(1, 100);
    row->addWidget(rule, 0, Qt::AlignVCenter);
    row->addWidget(heroColumn(c.rankOneColumn, QStringLiteral("RANK 1"), &greenRole, card), 1);
    card->body()->addLayout(row);
    // The fill is passed as a function of the widget, which lets the tint be worked out from the
    // accent colour of the box itself.
    auto* gap = new RoundedBox([](const QObject* o) { return kit_color::at(AppTokens::accent(o), 0.08); }, {}, 10, card);
    auto* gapRow = new QHBoxLayout(gap);
    gapRow->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    gapRow->setSpacing(Space::s8);
    gapRow->addWidget(new KitIconView(QStringLiteral("compare_arrows"), 18, &AppTokens::accent, gap));
    gapRow->addWidget(glyphText(c.gapLine, textStyle(700, 12.5, &AppTokens::ink), &AppTokens::accent, gap, QStringLiteral("gapLine")), 1);
    card->body()->addWidget(gap);
    return card;
}

QWidget* topics(const RankOneContent& c, QWidget* parent) {
    // Null stands for "no card" here, and nothing has been created by this point.
    if (!c.showTopics) return nullptr;
    auto* card = new SectionCard(QStringLiteral("bar_chart"), QStringLiteral("Topic Comparison"), c.topicsSubtitle, parent);
    card->setObjectName(QStringLiteral("vsRank1Topics"));
    // The heading and each topic row have grids of their own. Their columns line up because they
    // all come from twoColumnGrid and have the same width, so a margin added to the rows alone
    // would shift the figures away from their headings.
    auto* head = twoColumnGrid();
    addHeader(head, card);
    card->body()->addLayout(head);
    for (const auto& t : c.topics) {
        auto* row = new QWidget(card);
        row->setObjectName(QStringLiteral("rankOneTopic"));
        // The three-argument form of arg() fills the places in one pass, so a percent sign in a
        // topic's name cannot be taken for a place to fill. A topic "Algebra" with "80%" and "95%"
        // is read as "Algebra: you 80%, rank 1 95%".
        row->setAccessibleName(QStringLiteral("%1: you %2, rank 1 %3").arg(t.name, t.yours, t.theirs));
        auto* v = new QVBoxLayout(row);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(Space::s4);
        // The same shares as the header, so each figure sits under its column's label; the chip
        // closes rank 1's column.
        auto* h = twoColumnGrid();
        auto* name = line(t.name, textStyle(700, 12.5, &AppTokens::ink), row);
        h->addWidget(shareCell(name), 0, 0);
        auto* yours = line(t.yours, textStyle(700, 12.5, &AppTokens::accent), row);
        yours->setAlignment(Qt::AlignRight);
        h->addWidget(shareCell(yours), 0, kYouColumn);
        // The figure and the chip sit in one plain widget, and that widget takes rank 1's share of
        // the width. Set into the grid separately, the chip would need a column of its own and
        // upset the 4 : 3 : 3 split.
        auto* theirsCell = shareCell(new QWidget(row));
        auto* theirsBox = new QHBoxLayout(theirsCell);
        theirsBox->setContentsMargins(0, 0, 0, 0);
        theirsBox->setSpacing(Space::s6);
        auto* theirs = line(t.theirs, fixedStyle(700, 12.5, kGreen), theirsCell);
        theirs->setAlignment(Qt::AlignRight);
        theirsBox->addWidget(theirs, 1);
        auto* chip = new TintPill(t.diff, t.diffColor, TintPill::Style{10.5, 800, 0.12, 0.0}, theirsCell);
        chip->setObjectName(QStringLiteral("topicDiff"));
        theirsBox->addWidget(chip);
        h->addWidget(theirsCell, 0, kRankOneColumn);
        v->addLayout(h);
        // Your value goes first, which puts the accent-coloured bar on the left, in the same order
        // as the figures above it.
        v->addWidget(new PairBar(t.yourBar, t.theirBar, row));
        card->body()->addWidget(row);
    }
    return card;
}

QWidget* time(const RankOneContent& c, QWidget* parent) {
    auto* card = new SectionCard(QStringLiteral("schedule"), QStringLiteral("Time Comparison"), QString(), parent);
    card->setObjectName(QStringLiteral("vsRank1Time"));
    auto* grid = twoColumnGrid();
    // The header is added before the rows, and the rows then follow in the order of the content.
    addHeader(grid, card);
    for (const auto& r : c.timeRows) addRow(grid, r, card);
    card->body()->addLayout(grid);
    if (!c.timeTip.isEmpty()) card->body()->addWidget(tip(c.timeTip, kOrange, 0.08, 0.25, card));
    return card;
}

QWidget* behaviour(const RankOneContent& c, QWidget* parent) {
    auto* card = new SectionCard(QStringLiteral("psychology_alt"), QStringLiteral("Behavioural Comparison"), QString(), parent);
    card->setObjectName(QStringLiteral("vsRank1Behaviour"));
    // Built the same way as the time card, header first and then one grid row per entry, so a
    // change to the shared helpers shows in both.
    auto* grid = twoColumnGrid();
    addHeader(grid, card);
    for (const auto& r : c.behaviourRows) addRow(grid, r, card);
    card->body()->addLayout(grid);
    if (!c.behaviourTip.isEmpty()) card->body()->addWidget(tip(c.behaviourTip, kGreen, 0.06, 0.0, card));
    return card;
}

QWidget* questions(const RankOneContent& c, QWidget* parent) {
    // As in topics(), a null result means there is no card to add.
    if (!c.showQuestions) return nullptr;
    auto* card = new SectionCard(QStringLiteral("fact_check"), QStringLiteral("Question-by-Question"), c.questionsSubtitle, parent);
    card->setObjectName(QStringLiteral("vsRank1Questions"));
    auto* chipsBox = new QWidget(card);
    auto* chips = new ChipFlowLayout(chipsBox, Space::s6);
    // Captures by reference, which is fine because the lambda is called only within this function,
    // while chips and chipsBox exist.
    const auto chip = [&](const QString& text, const QColor& color) {
        auto* p = new TintPill(text, color, TintPill::Style{10.5, 700, 0.12, 0.0}, chipsBox);
        p->setObjectName(QStringLiteral("questionSummary"));
        chips->addWidget(p);
    };
    chip(QStringLiteral("Both right %1").arg(c.bothRight), kGreen);
    chip(QStringLiteral("Both wrong %1").arg(c.bothWrong), kRed);
    chip(QStringLiteral("Only you %1").arg(c.onlyYou), AppTokens::accent(card));
    // Only the percent form is replaced, so the "#1" stays as it is: a count of 4 reads "Only #1
    // 4".
    chip(QStringLiteral("Only #1 %1").arg(c.onlyRankOne), kPurple);
    card->body()->addWidget(chipsBox);
    auto* head = new QHBoxLayout;
    auto* q = line(QStringLiteral("Q"), textStyle(600, 10.5, &AppTokens::muted), card);
    // The heading and the question rows are separate layouts and agree by their fixed widths: 36
    // for the number and 28 for each of the two marks, with the topic taking the rest. Change a
    // width here and the matching one in the rows or in markIcon has to follow.
    q->setFixedWidth(36);
    head->addWidget(q);
    head->addWidget(line(QStringLiteral("Topic"), textStyle(600, 10.5, &AppTokens::muted), card), 1);
    auto* you = line(QStringLiteral("You"), textStyle(600, 10.5, &AppTokens::accent), card);
    you->setFixedWidth(28);
    you->setAlignment(Qt::AlignHCenter);
    head->addWidget(you);
    auto* one = line(QStringLiteral("#1"), fixedStyle(600, 10.5, kGreen), card);
    one->setFixedWidth(28);
    one->setAlignment(Qt::AlignHCenter);
    head->addWidget(one);
    card->body()->addLayout(head);
    for (const auto& r : c.questions) {
        auto* row = new QWidget(card);
        row->setObjectName(QStringLiteral("rankOneQuestion"));
        auto* h = new QHBoxLayout(row);
        // A layout set on a widget starts with the style's margins, whereas the heading's nested
        // layout has none. Without this line the rows would be indented against their headings.
        h->setContentsMargins(0, 0, 0, 0);
        auto* label = line(r.label, textStyle(700, 11, &AppTokens::ink), row);
        label->setFixedWidth(36);
        h->addWidget(label);
        h->addWidget(line(r.topic, textStyle(500, 10.5, &AppTokens::muted), row), 1);
        h->addWidget(markIcon(r.you, row));
        h->addWidget(markIcon(r.rank1, row));
        card->body()->addWidget(row);
    }
    if (!c.questionsTip.isEmpty()) card->body()->addWidget(tip(c.questionsTip, kPurple, 0.06, 0.0, card));
    return card;
}

QWidget* strategy(const RankOneContent& c, QWidget* parent) {
    auto* card = new SectionCard(QStringLiteral("tips_and_updates"), QStringLiteral("What Rank 1 Did Differently"), QString(), parent);
    card->setObjectName(QStringLiteral("vsRank1Strategy"));
    // No differences is an answer of its own: the card still appears, with one sentence in place
    // of the numbered list.
    if (c.diffs.isEmpty()) {
        card->body()->addWidget(new KitText(QStringLiteral("Your strategy mirrors rank 1's. Big mark gaps suggest content gaps — drill weak topics."),
                                            &AppTokens::caption, card));
        return card;
    }
    // Counts by index because the position is shown to the reader: entry 0 gets the badge "1".
    for (int i = 0; i < c.diffs.size(); ++i) {
        const auto& d = c.diffs[i];
        auto* box = new RoundedBox(&AppTokens::surface2, &AppTokens::border, 12, card);
        box->setObjectName(QStringLiteral("strategyDiff"));
        auto* h = new QHBoxLayout(box);
        h->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
        h->setSpacing(Space::s12);
        // The radius of 14 is half of the 28-pixel side, which makes the badge a circle. Its tint
        // is 26 / 255, roughly a tenth of the accent colour's strength.
        auto* badge = new RoundedBox([](const QObject* o) { return kit_color::at(AppTokens::accent(o), 26 / 255.0); }, {}, 14, box);
        badge->setFixedSize(28, 28);
        auto* badgeRow = new QHBoxLayout(badge);
        badgeRow->setContentsMargins(0, 0, 0, 0);
        auto* number = line(QString::number(i + 1), textStyle(800, 12, &AppTokens::accent), badge);
        number->setAlignment(Qt::AlignCenter);
        badgeRow->addWidget(number);
        // Aligned to the top, so the number stays beside the title when the body text wraps over
        // several lines.
        h->addWidget(badge, 0, Qt::AlignTop);
        auto* v = new QVBoxLayout;
        v->setSpacing(Space::s2);
        v->addWidget(glyphText(d.emoji + QLatin1Char(' ') + d.title, textStyle(700, 13, &AppTokens::ink), &AppTokens::accent, box,
                               QStringLiteral("strategyTitle")));
        v->addWidget(new KitText(d.body, textStyle(500, 12, &AppTokens::muted), box));
        h->addLayout(v, 1);
        card->body()->addWidget(box);
    }
    return card;
}

// Takes no content, as it stands in for the comparison when there is none. The object name is set
// on the finished card, since comingNextCard is handed only the two texts and the parent.
QWidget* unavailable(QWidget* parent) {
    QWidget* card = comingNextCard(QStringLiteral("Rank 1 data unavailable"),
                                   QStringLiteral("No rank-1 comparison data for this attempt yet. Once the cohort closes, this tab shows "
                                                  "the full side-by-side breakdown."),
                                   parent);
    card->setObjectName(QStringLiteral("vsRank1Unavailable"));
    return card;
}

}  // namespace rank_one_cards
