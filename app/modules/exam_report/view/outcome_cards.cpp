/*
 * Builds the outcome cards of the exam report from a ready OutcomeContent: each public function
 * makes one SectionCard, fills its body from top to bottom and returns it. The texts and figures
 * are shown as they arrive; the code here chooses only colours, layout and whether a card or one
 * of its parts appears. Cards whose data may be absent return null instead of an empty card, so
 * their callers must test the pointer before adding it to a layout. The cards share no state and
 * can be built in any order. Object names are set on the parts that carry data, so they can be
 * found in the widget tree.
 */
#include "app/modules/exam_report/view/outcome_cards.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/spacing.h"
#include "app/modules/exam_report/store/score_hero_content.h"
#include "app/modules/exam_report/view/report_view_parts.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/report_cards/section_card.h"
#include "app/widgets/report_cards/tint_pill.h"
#include "app/widgets/rounded_box.h"
#include "app/shell/routes.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/sheet_parts.h"

using namespace report_view_parts;

namespace outcome_cards {
namespace {

// A function rather than a constant, because the accent is looked up for the object passed in. The
// boxes below take its address as their fill.
QColor accentTint(const QObject* o) { return kit_color::at(AppTokens::accent(o), 0.08); }

// "⭐⭐ Medium": the stars as star glyphs in the warning colour, then the label in bold.
QWidget* glyphStars(const QString& label, QWidget* parent) {
    // The label is read in steps of star.size(), so the count does not depend on how many UTF-16
    // units the glyph takes.
    const QString star = QStringLiteral("⭐");
    // Counts only the leading stars. Past the end of the label mid() gives an empty string, which
    // never equals the star, so the loop also ends for a label made of stars alone. For "⭐⭐
    // Medium" it stops at 2, and the rest is "Medium" once the space is trimmed.
    int stars = 0;
    while (label.mid(stars * star.size(), star.size()) == star) ++stars;
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("yieldLine"));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    for (int i = 0; i < stars; ++i) h->addWidget(new KitIconView(QStringLiteral("star"), 14, &AppTokens::warning, row));
    const QString rest = label.mid(stars * star.size()).trimmed();
    // Only the text part is the accessible name; the star icons are not spelled out in it.
    row->setAccessibleName(rest);
    h->addSpacing(Space::s6);
    h->addWidget(line(rest, textStyle(700, 13, &AppTokens::ink), row), 1);
    return row;
}

QWidget* dot(const QColor& color, QWidget* parent) {
    // A radius of 4 is half of the fixed 8 px side, which turns the box into a circle. Change the
    // two together.
    auto* d = new RoundedBox(kit_color::fixed(color), {}, 4, parent);
    d->setFixedSize(8, 8);
    return d;
}

// A bold label over a muted note, with a figure at the right.
QHBoxLayout* labelledRow(QVBoxLayout* into, const QString& label, const QString& note, QWidget* parent) {
    // The row joins `into` before it is returned, so a caller only has to append its figure. The
    // text column has the stretch, which pushes that figure to the right edge. The labels get
    // `parent` directly, since a layout does not own widgets.
    auto* row = new QHBoxLayout;
    row->setSpacing(Space::s8);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Space::s2);
    texts->addWidget(new KitText(label, textStyle(700, 13, &AppTokens::ink), parent));
    texts->addWidget(new KitText(note, textStyle(500, 11.5, &AppTokens::muted), parent));
    row->addLayout(texts, 1);
    into->addLayout(row);
    return row;
}

}  // namespace

QWidget* negativeMarking(const OutcomeContent& c, QWidget* parent) {
    // One row for each marking entry, then a box with the net marks. This card has no empty case:
    // it is built and returned whatever the content holds.
    auto* card = new SectionCard(QStringLiteral("calculate"), QStringLiteral("Negative Marking Impact"), QStringLiteral("NEET marking · +4 / -1"), parent);
    card->setObjectName(QStringLiteral("negativeMarkingCard"));
    // Matched to c.marking by index, so the entries must come in the order correct, wrong,
    // skipped, and there must be no more than three of them. A new kind of entry needs its colour
    // added here first.
    const QRgb colors[] = {ScoreHeroContent::kCorrect, ScoreHeroContent::kWrong, ScoreHeroContent::kSkipped};
    for (int i = 0; i < c.marking.size(); ++i) {
        auto* row = new QHBoxLayout;
        row->setSpacing(Space::s8);
        row->addWidget(dot(QColor::fromRgba(colors[i]), card));
        auto* label = line(c.marking[i].label, textStyle(500, 12.5, &AppTokens::muted), card);
        // Each row is a layout of its own and knows nothing of the others' widths. The fixed label
        // width is what makes the values start at the same x in all rows.
        label->setFixedWidth(70);
        row->addWidget(label);
        row->addWidget(line(c.marking[i].value, textStyle(700, 13, &AppTokens::ink), card), 1);
        card->body()->addLayout(row);
    }
    auto* box = new RoundedBox(&AppTokens::surface2, &AppTokens::border, 10, card);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    auto* net = line(c.net, textStyle(800, 13, &AppTokens::ink), box);
    net->setObjectName(QStringLiteral("netMarks"));
    row->addWidget(net);
    row->addStretch(1);
    // The hint is optional. Without it the stretch above keeps the net figure at the left and the
    // box holds nothing else.
    if (!c.skipHint.isEmpty()) {
        auto* hint = new KitText(c.skipHint, fixedStyle(700, 12, QColor::fromRgba(ScoreHeroContent::kCorrect)), box);
        hint->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        hint->setObjectName(QStringLiteral("skipHint"));
        row->addWidget(hint, 1);
    }
    card->body()->addWidget(box);
    return card;
}

QWidget* whatIfSimulator(const OutcomeContent& c, QWidget* parent) {
    // Shows the current score first and then one row for each what-if entry, in the order of
    // c.whatIfs. With no entries the card still appears with the score pill alone.
    auto* card = new SectionCard(QStringLiteral("swap_horiz"), QStringLiteral("\"What If\" Simulator"), QStringLiteral("Live score swings"), parent);
    card->setObjectName(QStringLiteral("whatIfCard"));
    // The current score in an accent pill that follows the theme's accent.
    auto* pill = new RoundedBox(&accentTint, [](const QObject* o) { return kit_color::at(AppTokens::accent(o), 0.3); }, 14, card);
    auto* pillRow = new QHBoxLayout(pill);
    pillRow->setContentsMargins(Space::s12, Space::s4, Space::s12, Space::s4);
    pillRow->setSpacing(Space::s6);
    pillRow->addWidget(new KitIconView(QStringLiteral("flag"), 14, &AppTokens::accent, pill));
    pillRow->addWidget(line(c.current, textStyle(700, 12, &AppTokens::accent), pill));
    // Left alignment keeps the pill at its own width; without it the body's column would stretch
    // it across the card.
    card->body()->addWidget(pill, 0, Qt::AlignLeft);
    for (const auto& w : c.whatIfs) {
        QHBoxLayout* row = labelledRow(card->body(), w.title, w.note, card);
        // The colour follows the `negative` flag and not the sign in the delta text, so whoever
        // fills the content must keep the two in agreement.
        auto* delta = new TintPill(w.delta, QColor::fromRgba(w.negative ? ScoreHeroContent::kWrong : ScoreHeroContent::kCorrect),
                                   TintPill::Style{11, 800, 0.12, 0.3}, card);
        delta->setObjectName(QStringLiteral("whatIfDelta"));
        row->addWidget(delta, 0, Qt::AlignVCenter);
    }
    return card;
}

QWidget* leaderboardContext(const OutcomeContent& c, QWidget* parent) {
    // Must stay ahead of the rest: the rank is dereferenced below without another check.
    if (!c.rank) return nullptr;
    auto* card = new SectionCard(QStringLiteral("emoji_events"), QStringLiteral("Leaderboard Position"), QStringLiteral("Where you stand in the cohort"), parent);
    card->setObjectName(QStringLiteral("leaderboardCard"));
    auto* row = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->setSpacing(Space::s2);
    left->addWidget(line(QStringLiteral("Your rank"), &AppTokens::caption, card));
    auto* rank = line(*c.rank, textStyle(900, 24, &AppTokens::accent), card);
    rank->setObjectName(QStringLiteral("leaderboardRank"));
    left->addWidget(rank);
    // Both columns are added with stretch 1, so they share the width evenly, the rank reading from
    // the left edge and the score ending at the right one.
    row->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    right->setSpacing(Space::s2);
    auto* scoreLabel = line(QStringLiteral("Score"), &AppTokens::caption, card);
    scoreLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    right->addWidget(scoreLabel);
    auto* score = line(c.scoreLine, textStyle(700, 14, &AppTokens::ink), card);
    score->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    right->addWidget(score);
    row->addLayout(right, 1);
    card->body()->addLayout(row);
    // The full cohort board is not offered from here yet; the button says so.
    auto* board = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("View Full Leaderboard"),
                                             QStringLiteral("list"), [card] { soonToast(card, QStringLiteral("Full leaderboard")); }, 40, card);
    // The click handler holds the bare `card` pointer. That holds up because the button is a child
    // of the card and is destroyed along with it.
    board->setObjectName(QStringLiteral("fullLeaderboard"));
    board->setAccessibleName(QStringLiteral("View Full Leaderboard"));
    card->body()->addWidget(board);
    return card;
}

QWidget* predictedNextScore(const OutcomeContent& c, QWidget* parent) {
    // The test is on the projections themselves: without them there would be only the tip, so no
    // card is made.
    if (c.projections.isEmpty()) return nullptr;
    auto* card = new SectionCard(QStringLiteral("trending_up"), QStringLiteral("Next Attempt Prediction"),
                                 QStringLiteral("Score if you retake the same set"), parent);
    card->setObjectName(QStringLiteral("nextScoreCard"));
    card->setOverline(QStringLiteral("PROJECTION"));
    for (const auto& p : c.projections) {
        // Uses the same row as the what-if card, with plain accent text in place of a pill as the
        // figure at the right.
        QHBoxLayout* row = labelledRow(card->body(), p.label, p.note, card);
        auto* value = line(p.value, textStyle(800, 15, &AppTokens::accent), card);
        value->setObjectName(QStringLiteral("projection"));
        row->addWidget(value);
    }
    auto* tip = new RoundedBox(&accentTint, {}, 10, card);
    auto* tipRow = new QHBoxLayout(tip);
    tipRow->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    tipRow->setSpacing(Space::s8);
    // Aligned to the top so that the icon stays beside the first line when the tip wraps.
    tipRow->addWidget(new KitIconView(QStringLiteral("lightbulb"), 16, &AppTokens::accent, tip), 0, Qt::AlignTop);
    tipRow->addWidget(new KitText(QStringLiteral("Best ROI: open the weakest-topic Notes (~20 min) for the predicted +24% lift before re-attempting."),
                                  textStyle(500, 12, &AppTokens::ink), tip), 1);
    card->body()->addWidget(tip);
    return card;
}

QWidget* highYieldTagging(const OutcomeContent& c, QWidget* parent) {
    // The verdict box depends on this as well: with no yield lines the verdict is not shown, even
    // if c.yieldVerdict has text.
    if (c.yieldLines.isEmpty()) return nullptr;
    auto* card = new SectionCard(QStringLiteral("psychology"), QStringLiteral("Exam Intelligence"), QStringLiteral("High-yield vs low-yield split"), parent);
    card->setObjectName(QStringLiteral("highYieldCard"));
    card->setOverline(QStringLiteral("HEURISTIC"));
    for (const auto& y : c.yieldLines) {
        auto* row = new QHBoxLayout;
        // The star line takes the stretch, so the values end at the card's right edge however many
        // stars come before the label.
        row->addWidget(glyphStars(y.label, card), 1);
        auto* value = line(y.value, textStyle(800, 13, &AppTokens::accent), card);
        value->setObjectName(QStringLiteral("yieldValue"));
        row->addWidget(value);
        card->body()->addLayout(row);
    }
    auto* box = new RoundedBox(&accentTint, {}, 10, card);
    auto* boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    boxRow->addWidget(glyphText(c.yieldVerdict, textStyle(500, 12.5, &AppTokens::ink), &AppTokens::accent, box, QStringLiteral("yieldVerdict")), 1);
    card->body()->addWidget(box);
    return card;
}

QWidget* discussionHighlights(const OutcomeContent& c, QWidget* parent) {
    // The texts below speak of wrong questions, so one wrong answer is the least that brings the
    // card up.
    if (c.wrong < 1) return nullptr;
    auto* card = new SectionCard(QStringLiteral("forum"), QStringLiteral("Discussion Highlights"), QStringLiteral("Faculty + AI answers on your wrong Qs"), parent);
    card->setObjectName(QStringLiteral("discussionCard"));
    card->setOverline(QStringLiteral("COMMUNITY"));
    card->body()->addWidget(new KitText(QStringLiteral("Many of your wrong questions have active discussion threads with faculty answers + AI breakdowns. "
                                                       "Tap to see how the cohort talked through each one."),
                                        textStyle(500, 12.5, &AppTokens::muted), card));
    // The button shows only where the app has the discussion home.
    if (Routes::hasRow(kDiscussionHomeRoute)) {
        // The route is tested while the card is built, not on the click. A route that becomes
        // available later shows its button only after the card is built again. Without the route
        // the card keeps its text and has no button.
        auto* browse = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, c.discussionButton, QStringLiteral("forum"),
                                                  [card] { kit_host::openRoute(card, kDiscussionHomeRoute); }, 40, card);
        browse->setObjectName(QStringLiteral("browseDiscussions"));
        browse->setAccessibleName(c.discussionButton);
        card->body()->addWidget(browse);
    }
    return card;
}

QWidget* challengeShare(const OutcomeContent& c, std::function<void()> share, QWidget* parent) {
    // Does not share anything itself: the caller supplies the action, and the card runs it from
    // its button. Only the subtitle comes from the content.
    auto* card = new SectionCard(QStringLiteral("handshake"), QStringLiteral("Challenge a Study Partner"), c.challengeSubtitle, parent);
    card->setObjectName(QStringLiteral("challengeCard"));
    card->setOverline(QStringLiteral("SOCIAL"));
    card->body()->addWidget(new KitText(QStringLiteral("Send a partner a challenge link. They take the same mock, then both attempts render side-by-side. "
                                                       "Friendly pressure beats solo grind."),
                                        textStyle(500, 12.5, &AppTokens::muted), card));
    // `share` was taken by value and is moved into the button here, so it must not be used after
    // this statement.
    auto* button = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Share Challenge Link"), QStringLiteral("share"),
                                              std::move(share), 40, card);
    button->setObjectName(QStringLiteral("shareChallenge"));
    button->setAccessibleName(QStringLiteral("Share Challenge Link"));
    card->body()->addWidget(button);
    return card;
}

}  // namespace outcome_cards
