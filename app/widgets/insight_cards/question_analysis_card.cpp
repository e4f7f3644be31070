/*
 * Turns the statistics of one question into a card with up to three parts: a coloured chip for the
 * discrimination index, a line on skipping and guessing, and a line on guess accuracy. The static
 * functions produce the wording and the band without any widget, and the constructor only lays out
 * what they return. make() lets a card through only when at least one of the parts has data. Each
 * part is optional on its own, so the layout has to hold with any of them absent.
 */
#include "app/widgets/insight_cards/question_analysis_card.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/widgets/insight_cards/insight_chip.h"
#include "app/widgets/insight_cards/insight_format.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"

// Each limit belongs to the higher band: 0.35 fails 0.4 but passes 0.3 and is "Good", 0.2 is
// "Acceptable", 0 is "Marginal" and -0.1 is "Poor". The order of the tests matters, as each one
// relies on the higher ones having failed. Two pairs of bands share a colour, so the label is what
// tells them apart.
QuestionAnalysisCard::Band QuestionAnalysisCard::band(double d) {
    if (d >= 0.4) return {QStringLiteral("Excellent"), [](const QObject* c) { return AppTokens::success(c); }};
    if (d >= 0.3) return {QStringLiteral("Good"), [](const QObject* c) { return AppTokens::success(c); }};
    if (d >= 0.2) return {QStringLiteral("Acceptable"), [](const QObject* c) { return AppTokens::warning(c); }};
    if (d >= 0) return {QStringLiteral("Marginal"), [](const QObject* c) { return AppTokens::danger(c); }};
    return {QStringLiteral("Poor"), [](const QObject* c) { return AppTokens::danger(c); }};
}

// The band comes from the index itself and not from its two-decimal text, so 0.398 is "Good"
// however the number beside it is rounded.
QString QuestionAnalysisCard::discriminationText(double d) {
    return QStringLiteral("Discrim ") + insight_format::fixed(d, 2) + QStringLiteral(" · ") + band(d).label;
}

// Joining a list puts the dot only between two parts, so a lone rate has no stray separator. A
// rate of 0 is present and is therefore shown.
QString QuestionAnalysisCard::behaviourLine(const question_insights::QuestionInsights& q) {
    QStringList parts;
    if (q.skipRate) parts << insight_format::whole(*q.skipRate) + QStringLiteral("% skipped");
    if (q.guessRate) parts << insight_format::whole(*q.guessRate) + QStringLiteral("% guessed");
    return parts.join(QStringLiteral(" · "));
}

QString QuestionAnalysisCard::guessLine(const question_insights::QuestionInsights& q) {
    if (!q.guessAccuracyPct) return {};
    // The two-argument arg() fills both places in one pass, and the percent sign after each place
    // number stays as text. The accuracy is a plain number in the model, so only the guess
    // accuracy needs a test.
    return QStringLiteral("Guess accuracy %1% · Confident answers %2%").arg(insight_format::whole(*q.guessAccuracyPct), insight_format::whole(q.accuracyPct));
}

QuestionAnalysisCard* QuestionAnalysisCard::make(const std::optional<question_insights::QuestionInsights>& insights, QWidget* parent) {
    if (!insights) return nullptr;
    // The overall accuracy does not count here: it is shown only beside the guess accuracy and
    // cannot carry a card. Without this test a question with no figures would get a heading with
    // nothing under it.
    if (!insights->discriminationIndex && !insights->skipRate && !insights->guessRate && !insights->guessAccuracyPct) return nullptr;
    return new QuestionAnalysisCard(*insights, parent);
}

QuestionAnalysisCard::QuestionAnalysisCard(const question_insights::QuestionInsights& q, QWidget* parent) : InsightCardFrame(parent) {
    setObjectName(QStringLiteral("QuestionAnalysisCard"));
    QWidget* box = body()->parentWidget();
    addHeader(QStringLiteral("insights"), QStringLiteral("Question Analysis"));
    if (q.discriminationIndex) {
        body()->addSpacing(8);
        const Band b = band(*q.discriminationIndex);
        // The lambdas below capture this copy by value, as the band itself is gone after this
        // block. One colour serves the chip three times: at 0.12 strength, in full and at 0.40.
        const ColorRole colour = b.colour;
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        auto* chip = new InsightChip(discriminationText(*q.discriminationIndex),
                                     {[colour](const QObject* c) { return kit_color::at(colour(c), 0.12); }, colour,
                                      [colour](const QObject* c) { return kit_color::at(colour(c), 0.40); }, 11, 800, 4, 6, 3},
                                     box);
        chip->setObjectName(QStringLiteral("DiscriminationChip"));
        // Top alignment keeps the chip level with the first line when the sentence beside it
        // wraps; the sentence has the stretch and takes the remaining width.
        row->addWidget(chip, 0, Qt::AlignTop);
        row->addWidget(new KitText(QStringLiteral("How well this question separates strong from weak students."),
                                   [](const QObject* c) { return AppTokens::base(c, 500, 12, AppTokens::muted(c), 1.35); }, box),
                       1);
        body()->addLayout(row);
    }
    const QString line1 = behaviourLine(q), line2 = guessLine(q);
    // A card with only a discrimination index ends here, otherwise the icon below would stand
    // beside an empty column.
    if (line1.isEmpty() && line2.isEmpty()) return;
    body()->addSpacing(8);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(new KitIconView(QStringLiteral("psychology"), 16, &AppTokens::muted, box), 0, Qt::AlignTop);
    auto* col = new QVBoxLayout;
    col->setSpacing(2);
    if (!line1.isEmpty()) {
        auto* t = new KitText(line1, [](const QObject* c) { return insight_style::caption(c, 700, AppTokens::ink(c)); }, box);
        t->setObjectName(QStringLiteral("BehaviourLine"));
        col->addWidget(t);
    }
    if (!line2.isEmpty()) {
        auto* t = new KitText(line2, [](const QObject* c) { return AppTokens::base(c, 500, 12, AppTokens::muted(c), 1.35); }, box);
        t->setObjectName(QStringLiteral("GuessLine"));
        col->addWidget(t);
    }
    row->addLayout(col, 1);
    body()->addLayout(row);
}
