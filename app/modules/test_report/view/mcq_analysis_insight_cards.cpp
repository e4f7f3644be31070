/*
 * Builds the cards that explain how an attempt went, from topics and time to skips and module
 * progress. Each public function opens a section card, fills its body from top to bottom with
 * tiles, notes or rows, and returns it to the caller; the helpers in the unnamed namespace make
 * the repeated rows, chips and bars. The figures are read once while building and nothing is kept,
 * so new data means building the card again. Widgets get their parent when they are made, while
 * plain row layouts get theirs when they are added to an outer layout.
 */
#include "app/modules/test_report/view/mcq_analysis_insight_cards.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/test_report/view/mcq_analysis_card_parts.h"
#include "app/modules/test_report/view/mcq_fill_bar.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/hover_tap_area.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/report_cards/section_card.h"
#include "app/widgets/report_cards/tint_box.h"
#include "app/widgets/rounded_box.h"

namespace mcq_analysis_cards {

using namespace mcq_analysis_figures;
using namespace mcq_analysis_card_parts;

namespace {

// Stacks three lines for one topic: the name with its accuracy pill, a bar, and the counts. One
// tone worked out at the top colours both pill and bar, so the two can't disagree about how the
// topic went.
QWidget* topicRow(const TopicBreakdownRow& t, QWidget* parent) {
    const ColorRole tone = roleOf(topicTone(t));
    auto* w = new QWidget(parent);
    w->setObjectName(QStringLiteral("topicRow"));
    auto* col = columnOf(w, Space::s4);
    auto* first = rowLayout(Space::s8);
    auto* name = text(t.topicName, bold(), w);
    name->setMaxLines(2);
    first->addWidget(name, 1);
    // A topic never attempted gets words instead of a figure, so it isn't mistaken for one
    // answered entirely wrong. Calling tone(w) passes a colour worked out now, whereas the bar
    // below receives the role itself.
    auto* p = new TintPill(t.notAttempted ? QStringLiteral("Not attempted") : wholePercent(t.accuracyPct) + QStringLiteral("%"), tone(w), w);
    p->setObjectName(QStringLiteral("topicAccuracy"));
    first->addWidget(p);
    col->addLayout(first);
    auto* bar = new McqFillBar(topicFill(t), tone, tone, 5, w);
    bar->setObjectName(QStringLiteral("topicBar"));
    col->addWidget(bar);
    auto* third = rowLayout(Space::s12);
    third->addWidget(text(QStringLiteral("✓ ") + QString::number(t.correct), toned(&AppTokens::caption, &AppTokens::success), w));
    third->addWidget(text(QStringLiteral("✗ ") + QString::number(t.incorrect), toned(&AppTokens::caption, &AppTokens::danger), w));
    third->addWidget(text(QStringLiteral("— ") + QString::number(t.skipped), toned(&AppTokens::caption, &AppTokens::warning), w));
    third->addStretch(1);
    // A zero average means there is no time to show, so the label is left out; the stretch before
    // it keeps the time at the right edge, away from the counts.
    if (t.avgTimeSeconds > 0) third->addWidget(text(QStringLiteral("avg ") + secs(t.avgTimeSeconds), muted(&AppTokens::caption), w));
    col->addLayout(third);
    w->setAccessibleName(t.topicName);
    return w;
}

// The colour follows the tag's key while the words shown come from its label, so a label can be
// reworded without changing the tone.
QWidget* tagChip(const mcq_analysis_blocks::TimeBehaviorTag& tag, QWidget* parent) {
    const ColorRole tone = roleOf(timeTagTone(tag.key));
    auto* box = new TintBox(tone, 0.10, 0.30, 10, parent);
    box->setObjectName(QStringLiteral("timeTag"));
    box->setAccessibleName(tag.label);
    auto* col = columnOf(box, Space::s4, QMargins(Space::s8, Space::s8, Space::s8, Space::s8));
    auto* row = rowLayout(Space::s8);
    row->addWidget(text(tag.label, toned(bold(), tone), box));
    row->addWidget(new TintPill(QString::number(tag.count), tone(box), box));
    row->addStretch(1);
    col->addLayout(row);
    if (!tag.hint.isEmpty()) {
        auto* hint = text(tag.hint, muted(&AppTokens::caption), box);
        // Caps a long hint at 240 pixels, so that one wordy tag doesn't widen its chip across the
        // card.
        hint->setMaximumWidth(240);
        col->addWidget(hint);
    }
    return box;
}

// Bottom-aligned bars, one per recent attempt, with the score under each.
QWidget* recentBars(const QList<mcq_analysis_blocks::ModuleProgressRecent>& recent, QWidget* parent) {
    auto* strip = new QWidget(parent);
    strip->setObjectName(QStringLiteral("recentBars"));
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Bars are drawn in list order without sorting, so the list has to arrive oldest first to
    // match the caption that moduleCard puts above the strip.
    for (const auto& r : recent) {
        auto* cell = new QWidget(strip);
        auto* col = columnOf(cell, Space::s2, QMargins(4, 0, 4, 0));
        // This stretch takes the spare height above the bar, so a short bar and a tall one end on
        // the same base line.
        col->addStretch(1);
        auto* bar = new RoundedBox(&AppTokens::accent, {}, 3, cell);
        bar->setObjectName(QStringLiteral("recentBar"));
        // Rounds to the nearest pixel, where a bare cast would cut the fraction off: a height of
        // 27.5 becomes 28, not 27.
        bar->setFixedHeight(int(std::lround(recentBarHeight(r.scorePct))));
        // A width policy of Ignored drops the bar's own size hint, leaving the equal stretch of
        // the cells to share out the strip's width.
        bar->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        col->addWidget(bar);
        auto* score = text(wholePercent(r.scorePct), muted(&AppTokens::caption), cell);
        score->setAlignment(Qt::AlignCenter);
        col->addWidget(score);
        row->addWidget(cell, 1);
    }
    // The strip is 74 pixels high whatever the scores are, so the card keeps its height from one
    // attempt to the next.
    strip->setFixedHeight(56 + 18);
    return strip;
}

}  // namespace

// Ends early with an explanation when there are no tagged topics; in that case the weakest-topics
// note is skipped too, even if weakTopicsTop has entries.
QWidget* topicCard(const McqAnalysis& a, QWidget* parent) {
    auto* card = section(QStringLiteral("category"), QStringLiteral("Topic Breakdown"), "topicCard", parent);
    if (a.topicBreakdown.isEmpty()) {
        card->body()->addWidget(text(QStringLiteral("Topic tags missing on this set. Tagged questions will show a per-topic accuracy split here."),
                                     muted(&AppTokens::body), card, "noTopics"));
        return card;
    }
    for (const auto& t : a.topicBreakdown) card->body()->addWidget(topicRow(t, card));
    // This list comes separately from the rows above, so rows can appear with no warning under
    // them.
    if (!a.weakTopicsTop.isEmpty())
        card->body()->addWidget(tintedNote(Tone::warning, QStringLiteral("warning"), weakestText(a.weakTopicsTop), "weakest", card));
    return card;
}

// Shows either a message for an attempt with nothing to log or four counts and a note, never both.
// errorBookLogged alone makes that choice, so the tiles below may show zeros for single counts.
QWidget* errorBookCard(const mcq_analysis_blocks::ErrorBookUpdate& u, QWidget* parent) {
    auto* card = section(QStringLiteral("menu_book"), QStringLiteral("Error Book Update"), "errorBookCard", parent);
    if (!errorBookLogged(u)) {
        card->body()->addWidget(text(QStringLiteral("No wrong or guessed questions to log. Clean attempt — keep that pace!"), muted(&AppTokens::body),
                                     card, "cleanAttempt"));
        return card;
    }
    card->body()->addWidget(tiles({detailTile(QStringLiteral("Added now"), kUpTrend, QString::number(u.addedNow), card),
                                   detailTile(QStringLiteral("In this set"), kBadge, QString::number(u.totalInThisSet), card)},
                                  card));
    card->body()->addWidget(tiles({detailTile(QStringLiteral("Wrong"), kDownTrend, QString::number(u.wrongInAttempt), card),
                                   detailTile(QStringLiteral("Guessed"), kDownTrend, QString::number(u.guessedInAttempt), card)},
                                  card));
    card->body()->addWidget(tintedNote(Tone::accent, QStringLiteral("menu_book"), errorBookNote(u), "errorBookNote", card));
    return card;
}

// Lays the steps out in the order they are given. The badge prints each step's priority as it
// stands and doesn't sort by it, so steps listed as 2, 1 would be shown as 2, 1.
QWidget* nextStepsCard(const McqAnalysis& a, const Context& ctx, QWidget* parent) {
    auto* card = section(QStringLiteral("lightbulb"), QStringLiteral("What to do next"), "nextStepsCard", parent);
    for (const NextStep& step : a.whatToDoNext) {
        auto* w = new QWidget(card);
        w->setObjectName(QStringLiteral("nextStep"));
        auto* row = new QHBoxLayout(w);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(Space::s12);
        // Radius 14 is half of the 28-pixel side, which makes the badge a circle; change the two
        // numbers together.
        auto* badge = new RoundedBox([](const QObject* c) { return kit_color::at(AppTokens::accent(c), 0.15); }, {}, 14, w);
        badge->setFixedSize(28, 28);
        auto* badgeRow = new QHBoxLayout(badge);
        badgeRow->setContentsMargins(0, 0, 0, 0);
        auto* number = text(QString::number(step.priority), toned(&AppTokens::caption, &AppTokens::accent), badge);
        number->setAlignment(Qt::AlignCenter);
        badgeRow->addWidget(number);
        row->addWidget(badge, 0, Qt::AlignTop);
        auto* col = new QVBoxLayout;
        col->setSpacing(Space::s2);
        col->addWidget(text(step.title, bold(), w));
        if (!step.body.isEmpty()) col->addWidget(text(step.body, muted(&AppTokens::caption), w));
        row->addLayout(col, 1);
        // A step without button text is advice only, and its title column then takes the whole
        // remaining width.
        if (!step.cta.isEmpty()) {
            const QString notice = nextStepNotice(step);
            // The callback and the notice are captured by copy, because a press can come long
            // after ctx and step, both references, have gone. If the page supplied no notice
            // function, the press does nothing.
            auto* b = outlined(step.cta, [n = ctx.notice, notice] { if (n) n(notice); }, w);
            b->setObjectName(QStringLiteral("nextStepButton"));
            row->addWidget(b, 0, Qt::AlignVCenter);
        }
        w->setAccessibleName(step.title);
        card->body()->addWidget(w);
    }
    return card;
}

// The four times are always shown, as two rows of two tiles; the behaviour tags follow only if
// there are some.
QWidget* timeCard(const mcq_analysis_blocks::TimeAnalysis& t, QWidget* parent) {
    auto* card = section(QStringLiteral("schedule"), QStringLiteral("Time Analysis"), "timeCard", parent);
    card->body()->addWidget(tiles({detailTile(QStringLiteral("Avg correct"), kClock, secs(t.avgCorrectSeconds), card),
                                   detailTile(QStringLiteral("Avg wrong"), kClock, secs(t.avgWrongSeconds), card)},
                                  card));
    card->body()->addWidget(tiles({detailTile(QStringLiteral("Fastest correct"), kUpTrend, secs(t.fastestCorrectSeconds), card),
                                   detailTile(QStringLiteral("Slowest wrong"), kDownTrend, secs(t.slowestWrongSeconds), card)},
                                  card));
    if (!t.tags.isEmpty()) {
        // The chips are collected first because chipFlow takes the whole list at once; each
        // already has the card as its parent.
        QList<QWidget*> chips;
        for (const auto& tag : t.tags) chips << tagChip(tag, card);
        card->body()->addWidget(chipFlow(chips, card));
    }
    return card;
}

QWidget* skipCard(const mcq_analysis_blocks::SkipAnalysis& s, QWidget* parent) {
    auto* card = section(QStringLiteral("skip_next"), QStringLiteral("Skip Analysis"), "skipCard", parent);
    card->body()->addWidget(tiles({detailTile(QStringLiteral("Total skipped"), kDownTrend, QString::number(s.totalSkipped), card),
                                   detailTile(QStringLiteral("Skips at end"), kClock, QString::number(s.tailSkipRun), card)},
                                  card));
    card->body()->addWidget(text(QStringLiteral("Skips at end = questions you skipped in a row before submitting. High values usually mean you "
                                                "ran short on time on the last stretch."),
                                 muted(&AppTokens::caption), card));
    // The flag decides whether to warn, and tailSkipRun only fills in the sentence: a run of 4
    // reads "4 consecutive skips at the end". No threshold is applied to the run here.
    if (s.ranOutOfTime)
        card->body()->addWidget(tintedNote(Tone::warning, QStringLiteral("timer_off"),
                                           QStringLiteral("Likely ran out of time — ") + QString::number(s.tailSkipRun) +
                                               QStringLiteral(" consecutive skips at the end. Reserve last 5 min for a sweep."),
                                           "ranOutOfTime", card));
    if (!s.byTopic.isEmpty()) {
        card->body()->addWidget(text(QStringLiteral("Skipped by topic"), bold(), card));
        for (const auto& row : s.byTopic) {
            auto* line = rowLayout(Space::s8);
            auto* name = text(row.topicName, &AppTokens::body, card);
            // A long topic name is held to one line and takes the spare width, so the count pills
            // stay lined up on the right.
            name->setSingleLine();
            line->addWidget(name, 1);
            line->addWidget(pill(QString::number(row.count), Tone::warning, card));
            card->body()->addLayout(line);
        }
    }
    return card;
}

// The three tiles are always built, while the bars and the trend line each depend on their own
// test. The rank is given as a number with a hash, so 2 reads "#2".
QWidget* moduleCard(const mcq_analysis_blocks::ModuleProgress& m, QWidget* parent) {
    auto* card = section(QStringLiteral("trending_up"), QStringLiteral("Module Progress"), "moduleCard", parent);
    card->body()->addWidget(tiles({detailTile(QStringLiteral("Attempts"), kBadge, QString::number(m.attemptCount), card),
                                   detailTile(QStringLiteral("Best"), kUpTrend, wholePercent(m.bestScorePct) + QStringLiteral("%"), card),
                                   detailTile(QStringLiteral("This rank"), kAccuracy, QStringLiteral("#") + QString::number(m.thisRankAmongMine), card)},
                                  card));
    if (!m.recentAttempts.isEmpty()) {
        card->body()->addWidget(text(QStringLiteral("Recent attempts (oldest → newest)"), bold(), card));
        card->body()->addWidget(recentBars(m.recentAttempts, card));
    }
    // The improving flag is taken from the block, not worked out from the bars above, so this line
    // can appear even when there are no recent attempts to draw.
    if (m.improving) {
        auto* row = rowLayout(Space::s8);
        row->addWidget(new KitIconView(QStringLiteral("trending_up"), 18, &AppTokens::success, card));
        row->addWidget(text(QStringLiteral("Trending up across recent attempts"), toned(&AppTokens::body, &AppTokens::success), card, "improving"), 1);
        card->body()->addLayout(row);
    }
    return card;
}

}  // namespace mcq_analysis_cards
