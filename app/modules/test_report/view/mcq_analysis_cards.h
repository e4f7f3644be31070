#pragma once
// The cards of the MCQ analysis page, each built from the analysis it is given. A card that has
// nothing to show is not built (see mcq_analysis_figures::visibleCards).
#include <QWidget>
#include <functional>

#include "app/models/mcq_analysis.h"
#include "app/modules/test_report/store/mcq_analysis_figures.h"

namespace mcq_analysis_cards {

// What the cards need of the page around them.
struct Context {
    std::function<void(const QString&)> notice;  // a two-second notice
    std::function<void()> generateSummary;       // "Generate"
    bool generatingSummary = false;
    std::function<void()> toggleReview;          // "Show all N" / "Show less"
    bool reviewExpanded = false;
    int reviewBatch = 10;
};

QWidget* build(mcq_analysis_figures::Card card, const McqAnalysis& analysis, const Context& context, QWidget* parent);

}  // namespace mcq_analysis_cards
