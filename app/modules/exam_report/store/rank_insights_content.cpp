/*
 * Turns rank-prediction figures into the short texts, tones and show-or-hide choices of a card.
 * The functions hold no state and can be called in any order; the tier and milestone lines pass
 * their served numbers through figure, so one rule decides how those read.
 */
#include "app/modules/exam_report/store/rank_insights_content.h"

#include <cmath>

#include "app/models/json_kit.h"

namespace rank_insights_content {

Tone zoneTone(const QString& zone) {
    const QString z = zone.toUpper();
    if (z == QLatin1String("SAFE")) return Tone::success;
    if (z == QLatin1String("MODERATE")) return Tone::accent;
    if (z == QLatin1String("COMPETITIVE")) return Tone::warning;
    return Tone::danger;
}

Tone statusTone(const QString& status) {
    if (status == QLatin1String("ACHIEVED")) return Tone::success;
    if (status == QLatin1String("REACHABLE")) return Tone::accent;
    return Tone::warning;
}

// The finite test comes first, so a text that arrives with a NaN or infinite value is not shown.
// Without a text, 560.0 reads "560" and 99.5 reads "99.5".
QString figure(const ServedFigure& served) {
    const double value = served.value;
    if (!std::isfinite(value)) return QStringLiteral("—");
    if (!served.text.isEmpty()) return served.text;
    // The size limit keeps the cast well inside the range of qint64.
    if (value == std::trunc(value) && std::fabs(value) < 1e15) return QString::number(qint64(value));
    return QString::number(value, 'g', 15);
}

QString tierGapLine(const ReachableTier& tier) {
    if (tier.status == QLatin1String("ACHIEVED")) return {};
    return QStringLiteral("+%1 correct • +%2 marks").arg(tier.extraCorrect).arg(figure(tier.gap));
}

QString densitySubtitle(double studentsPerMark) {
    // std::round takes halves away from zero.
    const QString count = std::isfinite(studentsPerMark) ? QString::number(qint64(std::round(studentsPerMark))) : QStringLiteral("—");
    return count + QStringLiteral(" students per mark in your zone");
}

QList<DensityImpact> shownImpacts(const QList<DensityImpact>& impacts) {
    QList<DensityImpact> out;
    for (const DensityImpact& i : impacts)
        if (i.extraMarks == 5 || i.extraMarks == 10 || i.extraMarks == 20) out << i;
    return out;
}

QString milestoneBadge(const QString& target) {
    // QString::remove edits in place, so it works on a copy of the target.
    QString badge = target;
    return badge.remove(QStringLiteral("Top "));
}

QString milestoneLine(const ImprovementMilestone& m) {
    // The percent sign before "ile" has no digit after it, so arg leaves it as it is.
    return QStringLiteral("Score needed: %1 • %2%ile").arg(m.scoreNeeded).arg(figure(m.targetPercentile));
}

QString whatIfLine(const mock_analysis::WhatIfScenario& s) {
    return QStringLiteral("Score: %1 (+%2) • Rank: %3").arg(s.newScore).arg(s.scoreGain).arg(s.newRank);
}

std::optional<QString> whatIfChip(const mock_analysis::WhatIfScenario& s) {
    const Json& v = s.rankImprovement;
    // get<double> needs a number, so a null or a string is turned away first.
    if (!v.is_number()) return std::nullopt;
    const double gain = v.get<double>();
    if (!(gain > 0)) return std::nullopt;  // NaN shows no chip either
    return QStringLiteral("↑") + json_kit::textForm(v);
}

bool showsAnything(int score, const RankInsightsBundle& bundle, const std::optional<mock_analysis::MockAnalysis>& analysis) {
    // A score of 0 hides the card even when both parts have data.
    if (score < 1) return false;
    return !bundle.isEmpty() || analysis.has_value();
}

}  // namespace rank_insights_content
