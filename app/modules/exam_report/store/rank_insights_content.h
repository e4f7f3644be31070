#pragma once
#include <QList>
#include <QString>
#include <optional>

#include "app/models/mock_analysis.h"
#include "app/services/mock/rank_insights.h"

// The rules of the rank-prediction insights card, apart from drawing: which colour a zone or a
// tier status takes, which density impacts show, the milestone badges and the lines built from
// the service's figures.
namespace rank_insights_content {

// The meaning colour of a zone, a status or a chip.
enum class Tone { success, accent, warning, danger };

// "SAFE" success, "MODERATE" accent, "COMPETITIVE" warning, anything else (the em dash of a
// missing zone too) danger; compared upper-cased.
Tone zoneTone(const QString& zone);
// "ACHIEVED" success, "REACHABLE" accent, anything else warning; compared exactly.
Tone statusTone(const QString& status);
// "+3 correct • +12 marks"; empty for an achieved tier.
QString tierGapLine(const ReachableTier& tier);
// A figure as the service sent it: its own text when it came with one ("12.0" stays "12.0"),
// else whole numbers without a decimal point and others in their shortest form; a value that is
// not finite reads "—".
QString figure(const ServedFigure& value);
// "412 students per mark in your zone", the count rounded half away from zero.
QString densitySubtitle(double studentsPerMark);
// Only the +5, +10 and +20 marks impacts, in the service's order.
QList<DensityImpact> shownImpacts(const QList<DensityImpact>& impacts);
// The milestone badge: the target with every "Top " taken out ("Top 100" → "100").
QString milestoneBadge(const QString& target);
// "Score needed: 560 • 99.5%ile".
QString milestoneLine(const ImprovementMilestone& milestone);
// "Score: 420 (+12) • Rank: 1800".
QString whatIfLine(const mock_analysis::WhatIfScenario& scenario);
// The rank gain chip ("↑350"); absent at 0 or below.
std::optional<QString> whatIfChip(const mock_analysis::WhatIfScenario& scenario);

// Whether the card shows anything once loaded: a score of at least 1 and at least one part.
bool showsAnything(int score, const RankInsightsBundle& bundle, const std::optional<mock_analysis::MockAnalysis>& analysis);

inline const QString kDisclaimer = QStringLiteral(
    "Insights are derived from empirical NEET SS Surgical Group rank data (2022–2025) and projections for 2026. Predictions "
    "have a possible variation of ±100–200 ranks and are for guidance only.");

}  // namespace rank_insights_content
