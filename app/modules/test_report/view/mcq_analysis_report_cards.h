#pragma once
// The report's own cards: the score summary with the peer comparison, the AI summary, the question
// review, the overview, the guesses and the answers changed.
#include <QWidget>

#include "app/modules/test_report/view/mcq_analysis_cards.h"

namespace mcq_analysis_cards {

QWidget* summaryCard(const McqAnalysis& a, QWidget* parent);
QWidget* aiSummaryCard(const McqAnalysis& a, const Context& ctx, QWidget* parent);
QWidget* reviewCard(const McqAnalysis& a, const Context& ctx, QWidget* parent);
QWidget* overviewCard(const McqAnalysis& a, QWidget* parent);
QWidget* guessCard(const McqAnalysis& a, QWidget* parent);
QWidget* evolveCard(const McqAnalysis& a, QWidget* parent);

}  // namespace mcq_analysis_cards
