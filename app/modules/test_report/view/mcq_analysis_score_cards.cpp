/*
 * Builds the cards on scoring, habits and further practice, from the effort grade and marking
 * schemes to strengths, streaks and re-attempts. Most take a single block that the caller has
 * already found present, open a section card and add one row or tile per entry; the flashcard
 * offer draws its own tinted box instead. Scores, verdicts and messages arrive ready in the
 * analysis, and the code here only formats and colours them. Only the re-attempt chips react to a
 * press, and they do so through the page's notice callback, not by starting anything themselves.
 */
#include "app/modules/test_report/view/mcq_analysis_score_cards.h"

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
#include "app/modules/test_report/view/mcq_grade_ring.h"

namespace mcq_analysis_cards {

using namespace mcq_analysis_figures;
using namespace mcq_analysis_card_parts;

namespace {

// Shows the score under one marking scheme with the scheme's name below it. The tone is chosen by
// the caller according to the scheme, so a high score under the strict scheme is still drawn in
// the danger colour.
QWidget* markingTile(const mcq_analysis_blocks::NegativeMarkingScheme& scheme, Tone tone, QWidget* parent) {
    auto* box = new TintBox(roleOf(tone), 0.10, 0.30, 10, parent);
    box->setObjectName(QStringLiteral("markingTile"));
    // The spoken name uses the same formatted score as the figure, so the two always match.
    box->setAccessibleName(scheme.label + QStringLiteral(": ") + markingScoreText(scheme.score));
    auto* col = columnOf(box, Space::s2, QMargins(Space::s8, Space::s8, Space::s8, Space::s8));
    auto* score = text(markingScoreText(scheme.score), toned([](const QObject* c) { return AppTokens::base(c, 800, 20); }, roleOf(tone)), box,
                       "markingScore");
    score->setAlignment(Qt::AlignCenter);
    col->addWidget(score);
    auto* label = text(scheme.label, muted(&AppTokens::caption), box);
    label->setAlignment(Qt::AlignCenter);
    // Three of these tiles share one row, so a long scheme name may wrap once instead of forcing
    // its tile wider.
    label->setMaxLines(2);
    col->addWidget(label);
    return box;
}

// An option to practise again: its icon, its label in bold and its count in a pill; a press only
// says the option is on its way.
QWidget* reAttemptChip(const ReAttemptOption& o, const Context& ctx, QWidget* parent) {
    // The notice is worked out now and copied into the handler with the callback, since o and ctx
    // are references that may be gone by the time of a press. An empty callback is tested for and
    // makes the press do nothing.
    const QString notice = reAttemptNotice(o);
    auto* chip = new HoverTapArea([n = ctx.notice, notice] { if (n) n(notice); }, 10, 0.08, parent);
    chip->setObjectName(QStringLiteral("reAttemptChip"));
    chip->setAccessibleName(o.label);
    chip->setCursor(Qt::PointingHandCursor);
    auto* outer = new QHBoxLayout(chip);
    // Without margins the tinted box fills the whole tap area, so a press anywhere on the visible
    // chip counts.
    outer->setContentsMargins(0, 0, 0, 0);
    auto* box = new TintBox(&AppTokens::accent, 0.04, 0.35, 10, chip);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(Space::s12, Space::s8, Space::s8, Space::s8);
    row->setSpacing(Space::s8);
    row->addWidget(new KitIconView(reAttemptIcon(o.key), 18, &AppTokens::accent, box));
    row->addWidget(text(o.label, bold(), box, "reAttemptLabel"));
    auto* count = pill(QString::number(o.count), Tone::accent, box);
    count->setObjectName(QStringLiteral("reAttemptCount"));
    row->addWidget(count);
    outer->addWidget(box);
    return chip;
}

}  // namespace

// Sets the grade ring beside three component bars. The grade picks the ring's colour, whereas each
// bar keeps a fixed colour of its own, whatever its value.
QWidget* effortCard(const mcq_analysis_blocks::EffortScore& e, QWidget* parent) {
    auto* card = section(QStringLiteral("emoji_events"), QStringLiteral("Effort Score"), "effortCard", parent);
    auto* row = rowLayout(Space::s16);
    row->addWidget(new McqGradeRing(e.grade, e.score, roleOf(gradeTone(e.grade)), card), 0, Qt::AlignTop);
    auto* bars = new QVBoxLayout;
    bars->setSpacing(6);
    // Each call adds two items to bars, the label line and then the fill bar, so the order of the
    // calls below is the order on screen. Values are measured against 100.
    const auto bar = [&](const QString& label, qint64 value, Tone tone) {
        auto* line = rowLayout(Space::s8);
        line->addWidget(text(label, muted(&AppTokens::caption), card), 1);
        line->addWidget(text(QString::number(value), &AppTokens::caption, card));
        bars->addLayout(line);
        bars->addWidget(new McqFillBar(fill(double(value), 100), roleOf(tone), roleOf(tone), 4, card));
    };
    // The weights 60, 30 and 10 are only words in these labels. The bars show each component
    // before weighting, and e.score is displayed as it came, so a change of weights elsewhere must
    // be repeated in this text.
    bar(QStringLiteral("Accuracy (60%)"), e.components.accuracy, Tone::success);
    bar(QStringLiteral("Completion (30%)"), e.components.completion, Tone::accent);
    bar(QStringLiteral("Consistency (10%)"), e.components.consistency, Tone::purple);
    row->addLayout(bars, 1);
    card->body()->addLayout(row);
    return card;
}

// The three schemes run from the mildest to the harshest, with the colours going from success
// through warning to danger to match.
QWidget* markingCard(const mcq_analysis_blocks::NegativeMarkingImpact& n, QWidget* parent) {
    auto* card = section(QStringLiteral("rule"), QStringLiteral("Negative Marking Impact"), "markingCard", parent);
    card->body()->addWidget(tiles({markingTile(n.noNegative, Tone::success, card), markingTile(n.neetStyle, Tone::warning, card),
                                   markingTile(n.strict, Tone::danger, card)},
                                  card, Space::s8));
    // Without a message the whole box is left out; otherwise an empty bordered strip would remain
    // under the tiles.
    if (!n.message.isEmpty()) {
        auto* box = new RoundedBox(&AppTokens::surface2, &AppTokens::border, 10, card);
        auto* col = columnOf(box, 0, QMargins(Space::s12, Space::s8, Space::s12, Space::s8));
        col->addWidget(text(n.message, &AppTokens::body, box, "markingMessage"));
        card->body()->addWidget(box);
    }
    return card;
}

// Heads the card with a verdict and the number of rated answers, then draws one row per confidence
// range in the order given.
QWidget* confidenceCard(const mcq_analysis_blocks::ConfidenceCalibration& c, QWidget* parent) {
    auto* card = section(QStringLiteral("tune"), QStringLiteral("Confidence Calibration"), "confidenceCard", parent);
    card->body()->setSpacing(6);
    auto* header = rowLayout(Space::s8);
    // The verdict's word also selects its colour, so a new wording has to be known to verdictTone
    // as well.
    auto* verdict = pill(c.verdict, verdictTone(c.verdict), card);
    verdict->setObjectName(QStringLiteral("verdict"));
    header->addWidget(verdict);
    header->addWidget(text(QString::number(c.sampleCount) + QStringLiteral(" rated"), muted(&AppTokens::caption), card), 1);
    card->body()->addLayout(header);
    // Having no buckets is harmless: the loop adds nothing and the header stands alone.
    for (const auto& b : c.buckets) {
        auto* row = rowLayout(Space::s8);
        auto* range = text(b.range, muted(&AppTokens::caption), card);
        // Every bucket has its own layout, so the fixed widths of 64 here and 70 for the figure
        // are what give the bars between them the same start and length. Without them a longer
        // range or figure would shift its own bar.
        range->setFixedWidth(64);
        row->addWidget(range);
        auto* bar = new McqFillBar(fill(b.accuracyPct, 100), &AppTokens::accent, &AppTokens::muted, 6, card);
        bar->setObjectName(QStringLiteral("bucketBar"));
        row->addWidget(bar, 1);
        // Joins accuracy and number of answers in one label: 62 percent over 5 questions reads
        // "62% · 5q". It is aligned right, so the ends line up in a column.
        auto* figure = text(wholePercent(b.accuracyPct) + QStringLiteral("% · ") + QString::number(b.count) + QStringLiteral("q"),
                            &AppTokens::caption, card, "bucketFigure");
        figure->setFixedWidth(70);
        figure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->addWidget(figure);
        card->body()->addLayout(row);
    }
    return card;
}

// Makes one tile per scenario, in list order. The chip and the hint are both optional, and a
// scenario with neither is just its label in bold.
QWidget* whatIfCard(const mcq_analysis_blocks::WhatIfSimulator& w, QWidget* parent) {
    auto* card = section(QStringLiteral("compare_arrows"), QStringLiteral("What-If Simulator"), "whatIfCard", parent);
    card->body()->setSpacing(6);
    for (const auto& s : w.scenarios) {
        auto* tile = new RoundedBox(&AppTokens::surface2, &AppTokens::border, 10, card);
        tile->setObjectName(QStringLiteral("scenario"));
        tile->setAccessibleName(s.label);
        auto* col = columnOf(tile, Space::s2, QMargins(Space::s12, Space::s8, Space::s12, Space::s8));
        auto* row = rowLayout(Space::s8);
        row->addWidget(text(s.label, bold(), tile), 1);
        // whatIfChip decides whether there is a result worth a chip and supplies its text and tone
        // together; when it returns nothing the label has the line to itself.
        if (const auto chip = whatIfChip(s)) {
            auto* p = pill(chip->text, chip->tone, tile);
            p->setObjectName(QStringLiteral("scenarioChip"));
            row->addWidget(p);
        }
        col->addLayout(row);
        if (!s.hint.isEmpty()) col->addWidget(text(s.hint, muted(&AppTokens::caption), tile));
        card->body()->addWidget(tile);
    }
    return card;
}

// Gathers what is known about one question: which it is, why it was picked, the two answers and
// the time. Missing texts are dropped or replaced one by one, so a sparse block still gives a tidy
// card.
QWidget* concernCard(const mcq_analysis_blocks::QuestionOfConcern& q, QWidget* parent) {
    auto* card = section(QStringLiteral("warning"), QStringLiteral("Question of Concern"), "concernCard", parent);
    auto* box = new TintBox(&AppTokens::danger, 0.08, 0.30, 10, card);
    auto* col = columnOf(box, Space::s8, QMargins(Space::s12, Space::s8, Space::s12, Space::s8));
    auto* first = rowLayout(Space::s8);
    first->addWidget(new KitIconView(QStringLiteral("warning"), 18, &AppTokens::danger, box));
    // The display id is added only if there is one, along with its separator, so a question
    // without it reads "Q12" with no dot left hanging.
    QString head = QStringLiteral("Q") + QString::number(q.sequence);
    if (!q.mcqDisplayId.isEmpty()) head += QStringLiteral(" · ") + q.mcqDisplayId;
    first->addWidget(text(head, bold(), box, "concernHead"));
    if (!q.topicName.isEmpty()) {
        auto* topic = text(QStringLiteral("· ") + q.topicName, muted(&AppTokens::caption), box);
        topic->setSingleLine();
        first->addWidget(topic, 1);
    } else {
        // Something must take the spare width in either case. With no topic to do it, this stretch
        // keeps the icon and the heading together on the left.
        first->addStretch(1);
    }
    col->addLayout(first);
    if (!q.reason.isEmpty()) col->addWidget(text(q.reason, &AppTokens::body, box));
    auto* last = rowLayout(Space::s4);
    last->addWidget(text(QStringLiteral("Your answer: "), muted(&AppTokens::caption), box));
    last->addWidget(text(q.selectedOption.isEmpty() ? QStringLiteral("—") : q.selectedOption, toned(bold(), &AppTokens::danger), box, "yourAnswer"));
    last->addSpacing(Space::s12);
    last->addWidget(text(QStringLiteral("Correct: "), muted(&AppTokens::caption), box));
    last->addWidget(text(q.correctOption, toned(bold(), &AppTokens::success), box, "correctAnswer"));
    last->addStretch(1);
    if (q.timeSeconds > 0) last->addWidget(text(secs(q.timeSeconds), muted(&AppTokens::caption), box));
    col->addLayout(last);
    card->body()->addWidget(box);
    return card;
}

// Adds one row per strong topic. An empty list would leave a card without rows, so whether there
// is anything to show must be settled before calling.
QWidget* strengthCard(const McqAnalysis& a, QWidget* parent) {
    auto* card = section(QStringLiteral("workspace_premium"), QStringLiteral("Strength Recap"), "strengthCard", parent);
    card->body()->setSpacing(6);
    for (const auto& s : a.strengthRecap) {
        auto* box = new TintBox(&AppTokens::success, 0.08, 0.25, 10, card);
        box->setObjectName(QStringLiteral("strengthRow"));
        box->setAccessibleName(s.topicName);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
        row->setSpacing(Space::s8);
        row->addWidget(new KitIconView(QStringLiteral("workspace_premium"), 18, &AppTokens::success, box));
        row->addWidget(text(s.topicName, bold(), box), 1);
        // For 8 right out of 10 tried this gives "8/10 · 80%". The last percent sign has no digit
        // after it, so arg leaves it as plain text. The second figure counts attempted questions,
        // not all those on the topic.
        row->addWidget(text(QStringLiteral("%1/%2 · %3%").arg(s.correct).arg(s.attempted).arg(wholePercent(s.accuracyPct)),
                            toned(bold(), &AppTokens::success), box, "strengthFigure"));
        card->body()->addWidget(box);
    }
    return card;
}

// The two runs are shown even when they are zero; only the message depends on having text.
QWidget* streaksCard(const mcq_analysis_blocks::Streaks& s, QWidget* parent) {
    auto* card = section(QStringLiteral("local_fire_department"), QStringLiteral("Streaks"), "streaksCard", parent);
    card->body()->addWidget(tiles({detailTile(QStringLiteral("Longest correct"), kUpTrend, QString::number(s.longestCorrect), card),
                                   detailTile(QStringLiteral("Longest wrong"), kDownTrend, QString::number(s.longestWrong), card)},
                                  card));
    if (!s.message.isEmpty()) card->body()->addWidget(text(s.message, muted(&AppTokens::body), card, "streakMessage"));
    return card;
}

// Presents the offer for reading only: no handler is attached, so a press on the card does
// nothing. The accent square, the title and the text sit in one row, with the square held at the
// top when the text wraps.
QWidget* flashcardCard(const mcq_analysis_blocks::FlashcardOffer& f, QWidget* parent) {
    auto* box = new TintBox(&AppTokens::accent, 0.16, 0.35, 16, parent);
    box->setFade(0.04);
    box->setObjectName(QStringLiteral("flashcardCard"));
    box->setAccessibleName(f.title);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    row->setSpacing(Space::s12);
    auto* square = new RoundedBox(&AppTokens::accent, {}, 10, box);
    square->setFixedSize(40, 40);
    auto* squareRow = new QHBoxLayout(square);
    squareRow->setContentsMargins(0, 0, 0, 0);
    squareRow->addWidget(whiteIcon(QStringLiteral("style"), 20, square), 0, Qt::AlignCenter);
    row->addWidget(square, 0, Qt::AlignTop);
    auto* col = new QVBoxLayout;
    col->setSpacing(Space::s2);
    auto* titleRow = rowLayout(Space::s8);
    titleRow->addWidget(text(f.title, bold(), box, "flashcardTitle"));
    // The badge comes before the stretch so that it stays right next to the title instead of
    // drifting to the far edge.
    if (f.comingSoon) titleRow->addWidget(pill(QStringLiteral("Soon"), Tone::accent, box));
    titleRow->addStretch(1);
    col->addLayout(titleRow);
    if (!f.body.isEmpty()) col->addWidget(text(f.body, muted(&AppTokens::caption), box));
    row->addLayout(col, 1);
    return box;
}

// Turns each option into a chip and lets chipFlow arrange them. Options are neither filtered nor
// sorted here, so one with a count of 0 would still get a chip that can be pressed.
QWidget* reAttemptCard(const McqAnalysis& a, const Context& ctx, QWidget* parent) {
    auto* card = section(QStringLiteral("refresh"), QStringLiteral("Re-Attempt"), "reAttemptCard", parent);
    QList<QWidget*> chips;
    for (const auto& o : a.reAttemptOptions) chips << reAttemptChip(o, ctx, card);
    card->body()->addWidget(chipFlow(chips, card));
    return card;
}

}  // namespace mcq_analysis_cards
