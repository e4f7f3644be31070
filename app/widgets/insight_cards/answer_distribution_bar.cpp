/*
 * Builds a card that shows how attempts were spread over the options of a question. make decides
 * whether there is anything to show; the constructor then adds the header with the sample size,
 * one line per option and, where it applies, a closing note on the trap option. The static
 * functions work out labels, flags and wording from the data, and addRow turns each resulting Row
 * into widgets. Option keys are compared in upper case.
 */
#include "app/widgets/insight_cards/answer_distribution_bar.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/widgets/insight_cards/insight_bar.h"
#include "app/widgets/insight_cards/insight_callout.h"
#include "app/widgets/insight_cards/insight_chip.h"
#include "app/widgets/insight_cards/insight_format.h"
#include "app/widgets/kit_text.h"

namespace {
namespace answer_distribution_bar_detail {

// A missing key becomes an empty string, so callers test for emptiness instead of for an absent
// optional.
QString upperKey(const std::optional<QString>& key) { return key.value_or(QString()).toUpper(); }

// Colours arrive as functions of a context object, not as fixed values.
InsightChip* badge(const QString& text, ColorRole colour, ColorRole soft, QWidget* parent) {
    return new InsightChip(text, {std::move(soft), std::move(colour), nullptr, 9, 800, 4, 5, 1}, parent);
}

}  // namespace answer_distribution_bar_detail
}  // namespace

QString AnswerDistributionBar::sampleSizeLabel(qint64 n) {
    // The larger unit is tested first, since a million also passes the thousand test. 1,500 reads
    // "1.5k attempts" and 999 stays "999 attempts".
    if (n >= 1'000'000) return insight_format::fixed(double(n) / 1'000'000.0, 1) + QStringLiteral("M attempts");
    if (n >= 1'000) return insight_format::fixed(double(n) / 1'000.0, 1) + QStringLiteral("k attempts");
    // Always the plural: the label names the sample's unit, the same form as its "k attempts" and
    // "M attempts" siblings, rather than counting things in a sentence.
    return QString::number(n) + QStringLiteral(" attempts");
}

// Keeps the order of `optionKeys`. With correct "b", selected "C" and trap "c", row B gets ✓ and
// row C gets YOU and then TRAP.
QList<AnswerDistributionBar::Row> AnswerDistributionBar::rows(const question_insights::QuestionInsights& insights, const QStringList& optionKeys,
                                                              const std::optional<QString>& selected) {
    using answer_distribution_bar_detail::upperKey;
    const QString c = upperKey(insights.correctOption), s = upperKey(selected), t = upperKey(insights.trapOption);
    QList<Row> out;
    for (const QString& k : optionKeys) {
        Row row;
        row.key = k;
        // An option without an entry counts as 0 %, so it still gets a row.
        row.share = insights.distribution.value(k, 0.0);
        const QString u = k.toUpper();
        row.correct = u == c;
        row.yours = !s.isEmpty() && u == s;
        // A trap that equals the correct option is dropped, so a row is never flagged as both.
        row.trap = !t.isEmpty() && u == t && t != c;
        if (row.correct) row.badges << QStringLiteral("✓");
        if (row.yours) row.badges << QStringLiteral("YOU");
        if (row.trap && !row.correct) row.badges << QStringLiteral("TRAP");
        out.append(row);
    }
    return out;
}

// Returns an empty string when no note is due: no trap or percentage known, a share below 25, or a
// trap that is the correct option. A share of exactly 25 does produce one.
QString AnswerDistributionBar::trapCallout(const question_insights::QuestionInsights& insights, const std::optional<QString>& selected) {
    const QString t = answer_distribution_bar_detail::upperKey(insights.trapOption);
    if (t.isEmpty() || !insights.trapPercentage || *insights.trapPercentage < 25 || t == answer_distribution_bar_detail::upperKey(insights.correctOption)) return {};
    const QString p = insight_format::whole(*insights.trapPercentage);
    const QString s = answer_distribution_bar_detail::upperKey(selected);
    if (!s.isEmpty() && s == t) return QStringLiteral("You picked the trap — and %1% of students do too.").arg(p);
    // `trapOption` holds a value here, because a missing one would have left `t` empty and
    // returned above. It is shown in its stored case, not upper-cased.
    return QStringLiteral("%1% of students fall for option %2.").arg(p, *insights.trapOption);
}

// Returns nullptr when there are no insights, no attempts or no options, so callers must check
// before adding the card to a layout.
AnswerDistributionBar* AnswerDistributionBar::make(const std::optional<question_insights::QuestionInsights>& insights,
                                                   const QStringList& optionKeys, const std::optional<QString>& selected, QWidget* parent) {
    if (!insights || insights->totalAttempts == 0 || optionKeys.isEmpty()) return nullptr;
    return new AnswerDistributionBar(*insights, optionKeys, selected, parent);
}

AnswerDistributionBar::AnswerDistributionBar(const question_insights::QuestionInsights& insights, const QStringList& optionKeys,
                                             const std::optional<QString>& selected, QWidget* parent)
    : InsightCardFrame(parent) {
    setObjectName(QStringLiteral("AnswerDistributionBar"));
    // The layout's own widget, used as parent for everything placed in the card's body.
    QWidget* box = body()->parentWidget();
    auto* sample = new KitText(sampleSizeLabel(insights.totalAttempts), [](const QObject* c) { return AppTokens::caption(c); }, box);
    sample->setObjectName(QStringLiteral("SampleSize"));
    addHeader(QStringLiteral("bar_chart"), QStringLiteral("How others answered"), sample);
    for (const Row& row : rows(insights, optionKeys, selected)) {
        body()->addSpacing(8);
        addRow(row);
    }
    const QString callout = trapCallout(insights, selected);
    // The rows are already in place; only the note and its spacing are left out.
    if (callout.isEmpty()) return;
    body()->addSpacing(8);
    auto* note = new InsightCallout(QStringLiteral("⚠️"), callout, InsightCallout::Tone::warning, box);
    note->setObjectName(QStringLiteral("TrapCallout"));
    body()->addWidget(note);
}

// KEY [=======------] 42% ✓ YOU
void AnswerDistributionBar::addRow(const Row& row) {
    QWidget* box = body()->parentWidget();
    auto* line = new QHBoxLayout;
    line->setSpacing(8);
    // Copied into locals so the colour functions below capture plain values and not `row`, a
    // reference into a list that lives only for the constructor's loop.
    const bool correct = row.correct, trap = row.trap;
    auto* key = new KitText(row.key, [correct, trap](const QObject* c) {
        const QColor colour = correct ? AppTokens::success(c) : trap ? AppTokens::danger(c) : AppTokens::ink(c);
        return AppTokens::base(c, 800, 13, colour);
    }, box);
    // The fixed widths of key, share and badge columns make the bars start and end at the same
    // place in each row; only the bar stretches.
    key->setFixedWidth(22);
    line->addWidget(key);
    ColorRole track = [correct, trap](const QObject* c) { return correct ? AppTokens::successSoft(c) : trap ? AppTokens::dangerSoft(c) : AppTokens::surface2(c); };
    ColorRole fill = [correct, trap](const QObject* c) {
        return correct ? AppTokens::success(c) : trap ? AppTokens::danger(c) : kit_color::at(AppTokens::muted(c), 0.35);
    };
    // Shares are percentages while the bar is given a fraction: 42 becomes 0.42.
    auto* bar = new InsightBar(row.share / 100.0, track, fill, 14, 6, box);
    bar->setObjectName(QStringLiteral("ShareBar"));
    line->addWidget(bar, 1);
    auto* share = new KitText(insight_format::share(row.share), [](const QObject* c) { return insight_style::caption(c, 700, AppTokens::ink(c)); }, box);
    share->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    share->setFixedWidth(44);
    share->setObjectName(QStringLiteral("ShareText"));
    line->addWidget(share);
    auto* badges = new QHBoxLayout;
    badges->setSpacing(4);
    for (const QString& b : row.badges) {
        // The colour is chosen by the badge's text, so these strings must match the ones rows()
        // writes. Any other text, such as ✓, gets the success colours.
        if (b == QLatin1String("YOU"))
            badges->addWidget(answer_distribution_bar_detail::badge(b, [](const QObject* c) { return AppTokens::accent(c); },
                                                                    [](const QObject* c) { return AppTokens::accentSoft(c); }, box));
        else if (b == QLatin1String("TRAP"))
            badges->addWidget(answer_distribution_bar_detail::badge(b, [](const QObject* c) { return AppTokens::danger(c); },
                                                                    [](const QObject* c) { return AppTokens::dangerSoft(c); }, box));
        else
            badges->addWidget(answer_distribution_bar_detail::badge(b, [](const QObject* c) { return AppTokens::success(c); },
                                                                    [](const QObject* c) { return AppTokens::successSoft(c); }, box));
    }
    auto* badgeBox = new QWidget(box);
    // Installing the layout also moves the badges, created as children of `box`, into `badgeBox`.
    badgeBox->setLayout(badges);
    badges->setContentsMargins(0, 0, 0, 0);
    // Reserved even when a row has no badges, so its bar is as long as the others; the stretch
    // below keeps badges to the left.
    badgeBox->setFixedWidth(84);
    badges->addStretch(1);
    line->addWidget(badgeBox);
    body()->addLayout(line);
}
