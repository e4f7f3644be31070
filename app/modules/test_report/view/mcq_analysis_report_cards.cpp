/*
 * Builds the cards that report the result itself: the score with its peer comparison, the AI
 * summary, the question list, and the counts of answers, guesses and changes. Each function reads
 * the analysis once, fills a new card and returns it without keeping any state. The AI summary and
 * the question review also depend on the page: their buttons only call back through the context,
 * and the page has to build the card again with changed flags for the press to show. Shared
 * helpers draw the peer line, review rows, legend dots and centred totals, so a change to one of
 * those can alter more than one card.
 */
#include "app/modules/test_report/view/mcq_analysis_report_cards.h"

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

// Puts the percentile line above two comparable bars, one for the user and one for the peers'
// average. The peer tone colours only the percentile figure; the bars keep fixed colours so that
// their meaning doesn't change with the result.
QWidget* peerLine(const mcq_analysis_blocks::PeerComparison& p, QWidget* parent) {
    auto* box = new RoundedBox(&AppTokens::surface, &AppTokens::border, 12, parent);
    box->setObjectName(QStringLiteral("peerLine"));
    auto* col = columnOf(box, Space::s8, QMargins(Space::s12, Space::s8, Space::s12, Space::s8));
    const ColorRole tone = roleOf(peerTone(p));
    auto* first = rowLayout(Space::s8);
    // Side 26 and radius 13 belong together, as half the side is what turns the box into a circle.
    auto* circle = new RoundedBox([](const QObject* c) { return kit_color::at(AppTokens::accent(c), 0.15); }, {}, 13, box);
    circle->setObjectName(QStringLiteral("peerIcon"));
    circle->setFixedSize(26, 26);
    auto* circleRow = new QHBoxLayout(circle);
    circleRow->setContentsMargins(0, 0, 0, 0);
    circleRow->addWidget(new KitIconView(QStringLiteral("groups"), 16, &AppTokens::accent, circle), 0, Qt::AlignCenter);
    first->addWidget(circle);
    auto* caption = text(QStringLiteral("Peer rank: "), muted(&AppTokens::caption), box);
    // The same sentence serves as the tooltip here and as the box's accessible name below, so a
    // screen reader gets what a mouse user sees on hovering.
    caption->setToolTip(peerTooltip(p));
    first->addWidget(caption);
    first->addWidget(text(QStringLiteral("P") + QString::number(p.percentile), toned(bold(), tone), box, "peerPercentile"));
    first->addWidget(text(QStringLiteral("  · vs %1 peers").arg(p.peerCount), muted(&AppTokens::caption), box), 1);
    col->addLayout(first);
    // Both rows come from this one lambda so that their bars start level and are measured against
    // the same 100, which lets their lengths be compared. It captures by reference and is only run
    // within this function, while box and col still exist.
    const auto line = [&](const QString& label, double pct, ColorRole color, KitText::StyleFor figure, const char* name) {
        auto* row = rowLayout(Space::s8);
        auto* l = text(label, muted(&AppTokens::caption), box);
        // Each row is a layout of its own, so nothing else would line the bars up; a shared label
        // width of 44 does that for "You" and "Peers".
        l->setFixedWidth(44);
        row->addWidget(l);
        auto* bar = new McqFillBar(fill(pct, 100), color, &AppTokens::muted, 6, box);
        row->addWidget(bar, 1);
        row->addWidget(text(wholePercent(pct) + QStringLiteral("%"), std::move(figure), box, name));
        col->addLayout(row);
    };
    line(QStringLiteral("You"), p.yourScorePct, &AppTokens::accent, &AppTokens::caption, "peerYou");
    line(QStringLiteral("Peers"), p.peerAveragePct, &AppTokens::muted, muted(&AppTokens::caption), "peerAverage");
    box->setAccessibleName(peerTooltip(p));
    return box;
}

// Created without a parent because the button that will hold it isn't built yet; aiSummaryCard
// passes it on through props.child.
QWidget* generatingLabel(const QString& label) {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("generatingLabel"));
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Space::s8);
    auto* ring = new KitSpinner(14, 2, nullptr, w);
    // The ring and its words are fixed to white instead of following a theme role, to match the
    // white text colour that aiSummaryCard sets on its accent background.
    ring->setFixedColor(Qt::white);
    row->addWidget(ring, 0, Qt::AlignVCenter);
    row->addWidget(text(label, [](const QObject* c) { return AppTokens::base(c, 700, 14, QColor(Qt::white)); }, w, "generatingText"));
    // No outer layout has sized this widget yet, so it takes the size of its contents now.
    w->adjustSize();
    return w;
}

// Lays out one question as number, topic, optional extras and status. The status is worked out
// once, so the pill and the accessible name use the same word.
QWidget* reviewRow(const QuestionReviewItem& item, QWidget* parent) {
    const ReviewStatus status = reviewStatus(item);
    auto* tile = new RoundedBox(&AppTokens::surface, &AppTokens::border, 10, parent);
    tile->setObjectName(QStringLiteral("reviewRow"));
    tile->setAccessibleName(QStringLiteral("Q%1 %2").arg(item.sequence).arg(status.word));
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(Space::s12, Space::s8, Space::s12, Space::s8);
    row->setSpacing(Space::s8);
    auto* number = text(QStringLiteral("Q") + QString::number(item.sequence), bold(), tile);
    // With a fixed width of 40 the topics start at the same place in each row, whether the number
    // is Q7 or Q42.
    number->setFixedWidth(40);
    row->addWidget(number);
    auto* col = new QVBoxLayout;
    col->setSpacing(0);
    // A question without a topic still gets a line of text, so the row never has a blank where the
    // topic belongs.
    auto* topic = text(item.topicName.isEmpty() ? QStringLiteral("Untagged") : item.topicName, &AppTokens::body, tile, "reviewTopic");
    topic->setSingleLine();
    col->addWidget(topic);
    if (!item.mcqDisplayId.isEmpty()) col->addWidget(text(item.mcqDisplayId, muted(&AppTokens::caption), tile));
    row->addLayout(col, 1);
    // The guess mark and the time are added only when they apply. The column before them takes the
    // spare width, so leaving them out doesn't move the status pill from the right edge.
    if (item.isGuessed) row->addWidget(new KitIconView(QStringLiteral("help_outline"), 16, &AppTokens::muted, tile));
    if (item.timeSeconds > 0) row->addWidget(text(secs(item.timeSeconds), muted(&AppTokens::caption), tile, "reviewTime"));
    auto* statusPill = pill(status.word, status.tone, tile);
    statusPill->setObjectName(QStringLiteral("reviewStatus"));
    row->addWidget(statusPill);
    return tile;
}

// The label style is muted by default, as the review header uses it; overviewCard passes an ink
// style because its labels also carry the figures. The 8-pixel dot is round because its radius is
// 4.
QWidget* legendDot(const QString& label, ColorRole color, QWidget* parent, KitText::StyleFor labelStyle = muted(&AppTokens::caption)) {
    auto* w = new QWidget(parent);
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Space::s4);
    auto* dot = new RoundedBox(color, {}, 4, w);
    dot->setFixedSize(8, 8);
    row->addWidget(dot);
    row->addWidget(text(label, std::move(labelStyle), w));
    w->setAccessibleName(label);
    return w;
}

// Equal stretches on both sides centre the label and the figure as a pair. The layout adds no
// spacing of its own, so the gap between them comes from the two spaces that callers leave at the
// end of the label.
QWidget* centredFigure(const QString& label, qint64 value, QWidget* parent, const char* name) {
    auto* w = new QWidget(parent);
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch(1);
    row->addWidget(text(label, muted(&AppTokens::body), w));
    row->addWidget(text(QString::number(value), bold(), w, name));
    row->addStretch(1);
    return w;
}

}  // namespace

// Draws its own tinted box and header instead of calling section, then stacks the three figures,
// the progress bar and, if there is one, the peer line.
QWidget* summaryCard(const McqAnalysis& a, QWidget* parent) {
    auto* card = new TintBox(&AppTokens::accent, 0.14, 0.30, 16, parent);
    card->setFade(0.03);
    card->setObjectName(QStringLiteral("summaryCard"));
    card->setAccessibleName(QStringLiteral("How you did"));
    auto* col = columnOf(card, Space::s12, QMargins(Space::s16, Space::s16, Space::s16, Space::s16));
    auto* header = rowLayout(Space::s12);
    auto* tile = new RoundedBox(&AppTokens::accent, {}, 8, card);
    tile->setFixedSize(32, 32);
    auto* tileRow = new QHBoxLayout(tile);
    tileRow->setContentsMargins(0, 0, 0, 0);
    tileRow->addWidget(whiteIcon(QStringLiteral("insights"), 18, tile), 0, Qt::AlignCenter);
    header->addWidget(tile);
    header->addWidget(text(QStringLiteral("How you did"), toned(&AppTokens::titleSm, &AppTokens::accent), card), 1);
    col->addLayout(header);
    auto* stats = rowLayout(Space::s8);
    // Seven right out of ten reads "7 / 10". The accuracy beside it is text already and only gains
    // a percent sign, so it is neither rounded nor recalculated here.
    stats->addWidget(summaryStat(QStringLiteral("Correct"),
                                 QString::number(a.correctAnswers) + QStringLiteral(" / ") + QString::number(a.totalQuestions), card), 1);
    stats->addWidget(vline(card));
    stats->addWidget(summaryStat(QStringLiteral("Accuracy"), a.accuracyPercentage + QStringLiteral("%"), card), 1);
    stats->addWidget(vline(card));
    stats->addWidget(summaryStat(QStringLiteral("Time"), prettyTime(a.totalTime), card), 1);
    col->addLayout(stats);
    // The bar is worked out from the two counts, not from the accuracy text above it, so it shows
    // the share of all questions answered correctly.
    auto* progress = new McqFillBar(scoreProgress(a.correctAnswers, a.totalQuestions), &AppTokens::accent, &AppTokens::accent, 6, card);
    progress->setObjectName(QStringLiteral("scoreProgress"));
    col->addWidget(progress);
    // The comparison is optional, so it is tested before being dereferenced; without it the card
    // ends at the progress bar.
    if (a.peerComparison) col->addWidget(peerLine(*a.peerComparison, card));
    return card;
}

// Has two forms: a finished summary as text, or a hint with a button to ask for one. Any summary
// with words in it wins, even if generatingSummary is still set.
QWidget* aiSummaryCard(const McqAnalysis& a, const Context& ctx, QWidget* parent) {
    auto* card = section(QStringLiteral("auto_awesome"), QStringLiteral("AI Quick Summary"), "aiSummaryCard", parent);
    // A missing summary, an empty one and one made only of white space all become an empty string
    // here, so each of them leads to the Generate button instead of a blank card.
    const QString summary = a.aiQuickSummary.value_or(QString()).trimmed();
    if (!summary.isEmpty()) {
        // Shown as plain text (no markup is read from the server's words), with airy lines.
        auto* t = text(summary, [](const QObject* c) {
            TextStyle style = AppTokens::body(c).withColor(AppTokens::ink(c));
            style.height = 1.45;
            return style;
        }, card, "aiSummaryText");
        card->body()->addWidget(t);
        return card;
    }
    // The flag is read only while the card is built, and it changes the hint, the button's label,
    // its child and whether it is enabled. When generation starts or ends the page must therefore
    // build a new card.
    auto* row = rowLayout(Space::s12);
    row->addWidget(text(ctx.generatingSummary ? QStringLiteral("Generating your AI summary…")
                                              : QStringLiteral("Get a 2–3 sentence read on this attempt — written for you."),
                        muted(&AppTokens::body), card, "aiSummaryHint"),
                   1);
    CustomButton::Props props;
    props.text = ctx.generatingSummary ? QStringLiteral("Generating") : QStringLiteral("Generate");
    props.icon = QStringLiteral("auto_awesome");
    props.height = 36;
    // While writing: a small white ring where the sparkle was, beside the label.
    if (ctx.generatingSummary) props.child = generatingLabel(props.text);
    props.backgroundColor = &AppTokens::accent;
    props.textColor = kit_color::fixed(Qt::white);
    // The page's function goes straight to the button, so what happens after a press, including
    // setting the flag, is the page's work.
    props.onTap = ctx.generateSummary;
    auto* button = new CustomButton(props, card);
    button->setObjectName(QStringLiteral("generateButton"));
    button->setAccessibleName(props.text);
    // A disabled widget gets no mouse presses, so a second request can't be sent from here while
    // the first is being written.
    button->setEnabled(!ctx.generatingSummary);
    row->addWidget(button);
    card->body()->addLayout(row);
    return card;
}

// Shows the total and the colour key, then as many rows as the page's batch and expanded state
// allow. The total counts all questions, not just the rows on view.
QWidget* reviewCard(const McqAnalysis& a, const Context& ctx, QWidget* parent) {
    auto* card = section(QStringLiteral("checklist"), QStringLiteral("Question Review"), "reviewCard", parent);
    const int n = int(a.questionReview.size());
    auto* header = rowLayout(Space::s12);
    header->addWidget(text(QString::number(n) + QStringLiteral(" questions"), muted(&AppTokens::caption), card), 1);
    header->addWidget(legendDot(QStringLiteral("Correct"), &AppTokens::success, card));
    header->addWidget(legendDot(QStringLiteral("Wrong"), &AppTokens::danger, card));
    header->addWidget(legendDot(QStringLiteral("Skip"), &AppTokens::warning, card));
    card->body()->addLayout(header);
    // The result must stay between 0 and n, because the loop uses it to index questionReview with
    // no test of its own. An empty review must give 0, which leaves the header reading "0
    // questions".
    const int shown = reviewRowsShown(n, ctx.reviewBatch, ctx.reviewExpanded);
    for (int i = 0; i < shown; ++i) card->body()->addWidget(reviewRow(a.questionReview[i], card));
    // Takes the same three arguments as the row count, so the label and the rows describe the same
    // state; pass any change to both calls. An empty label means there is nothing to fold, and no
    // button is made.
    const QString toggle = reviewToggleLabel(n, ctx.reviewBatch, ctx.reviewExpanded);
    if (!toggle.isEmpty()) {
        CustomButton::Props props;
        props.text = toggle;
        props.height = 32;
        props.textColor = &AppTokens::accent;
        // A press doesn't add or remove rows in this card; the page flips reviewExpanded and
        // builds it again.
        props.onTap = ctx.toggleReview;
        auto* button = new CustomButton(props, card);
        button->setObjectName(QStringLiteral("reviewToggle"));
        button->setAccessibleName(toggle);
        card->body()->addWidget(button, 0, Qt::AlignHCenter);
    }
    return card;
}

// Splits the questions into correct, skipped and incorrect, first as a segmented bar and then as a
// legend. Both list the three in the same order and colours, as the legend is the only key to the
// bar.
QWidget* overviewCard(const McqAnalysis& a, QWidget* parent) {
    auto* card = section(QStringLiteral("leaderboard"), QStringLiteral("Zorozezava"), "overviewCard", parent);
    card->body()->addWidget(segmented({{a.correctAnswers, &AppTokens::success}, {a.skippedAnswers, &AppTokens::warning},
                                       {a.incorrectAnswers, &AppTokens::danger}},
                                      card));
    card->body()->addWidget(centredFigure(QStringLiteral("Total Questions  "), a.totalQuestions, card, "totalQuestions"));
    // The labelled stat entries: a dot in the meaning's colour, the label in ink.
    const KitText::StyleFor stat = toned(&AppTokens::caption, &AppTokens::ink);
    // Stretches between and around the three entries spread them evenly. With 6 correct, 1 skipped
    // and 3 incorrect they read "Correct (6)", "Skipped (1)" and "Incorrect (3)".
    auto* legend = rowLayout(Space::s12);
    legend->addStretch(1);
    legend->addWidget(legendDot(QStringLiteral("Correct (%1)").arg(a.correctAnswers), &AppTokens::success, card, stat));
    legend->addStretch(1);
    legend->addWidget(legendDot(QStringLiteral("Skipped (%1)").arg(a.skippedAnswers), &AppTokens::warning, card, stat));
    legend->addStretch(1);
    legend->addWidget(legendDot(QStringLiteral("Incorrect (%1)").arg(a.incorrectAnswers), &AppTokens::danger, card, stat));
    legend->addStretch(1);
    card->body()->addLayout(legend);
    // These repeat two figures of summaryCard, formatted in the same way; change the format in
    // both places or the page will show one value in two forms.
    card->body()->addWidget(tiles({detailTile(QStringLiteral("Accuracy"), kAccuracy, a.accuracyPercentage + QStringLiteral("%"), card),
                                   detailTile(QStringLiteral("Time Taken"), kClock, prettyTime(a.totalTime), card)},
                                  card));
    return card;
}

// The total comes from guessedAnswersCount and isn't added up from the two parts, so the bar and
// the tiles agree with it only if the analysis keeps the three counts in step.
QWidget* guessCard(const McqAnalysis& a, QWidget* parent) {
    auto* card = section(QStringLiteral("help_outline"), QStringLiteral("Guess Analytics"), "guessCard", parent);
    card->body()->addWidget(segmented({{a.correctGuessCount, &AppTokens::success}, {a.wrongGuessCount, &AppTokens::danger}}, card));
    card->body()->addWidget(centredFigure(QStringLiteral("Guessed Answers  "), a.guessedAnswersCount, card, "guessedAnswers"));
    card->body()->addWidget(tiles({detailTile(QStringLiteral("Correct Answer"), kUpTrend, QString::number(a.correctGuessCount), card),
                                   detailTile(QStringLiteral("Incorrect Answer"), kDownTrend, QString::number(a.wrongGuessCount), card)},
                                  card));
    return card;
}

// Both counts come ready from the analysis; no earlier answers are compared here. Each direction
// has its own count, so a change one way never cancels one the other way.
QWidget* evolveCard(const McqAnalysis& a, QWidget* parent) {
    auto* card = section(QStringLiteral("swap_horiz"), QStringLiteral("Answer Evolve"), "evolveCard", parent);
    card->body()->addWidget(tiles({detailTile(QStringLiteral("Incorrect to Correct"), kDownTrend, QString::number(a.incorrectCorrect), card),
                                   detailTile(QStringLiteral("Correct to Incorrect"), kUpTrend, QString::number(a.correctIncorrect), card)},
                                  card));
    return card;
}

}  // namespace mcq_analysis_cards
