/*
 * Chooses how much of the analysis is loaded and drawn, by device tier. The low and medium maps
 * load cards in steps of 5 and 10, while the high map turns stepwise loading off and preloads both
 * tabs. Callers read the settings from config, or the first step from initialCardBatch.
 */
#include "app/services/adaptive/adaptive_mock_analysis.h"

#include "app/services/adaptive/adaptive_table.h"

namespace {

const AdaptiveTable& tableAdaptiveMockAnalysis() {
    // Three keys belong together: with load_cards_incrementally false, the high map sets
    // initial_card_batch to 63 and load_more_on_scroll to 0. Changing one means checking the other
    // two.
    static const AdaptiveTable tiers{
        Json{{"load_cards_incrementally", true}, {"initial_card_batch", 5}, {"load_more_on_scroll", 5}, {"animate_charts", false},
             {"chart_render_quality", "simple"}, {"show_competition_density_chart", false}, {"show_rank_trajectory_chart", true},
             {"what_if_simulator_enabled", false}, {"preload_rank1_tab", false}, {"preload_series_tab", false}},
        Json{{"load_cards_incrementally", true}, {"initial_card_batch", 10}, {"load_more_on_scroll", 10}, {"animate_charts", true},
             {"chart_render_quality", "standard"}, {"show_competition_density_chart", true}, {"show_rank_trajectory_chart", true},
             {"what_if_simulator_enabled", true}, {"preload_rank1_tab", false}, {"preload_series_tab", false}},
        Json{{"load_cards_incrementally", false}, {"initial_card_batch", 63}, {"load_more_on_scroll", 0}, {"animate_charts", true},
             {"chart_render_quality", "high"}, {"show_competition_density_chart", true}, {"show_rank_trajectory_chart", true},
             {"what_if_simulator_enabled", true}, {"preload_rank1_tab", true}, {"preload_series_tab", true}},
    };
    return tiers;
}

}  // namespace

const Json& AdaptiveMockAnalysis::config() { return tableAdaptiveMockAnalysis().current(); }
int AdaptiveMockAnalysis::initialCardBatch() { return tableAdaptiveMockAnalysis().currentInt("initial_card_batch"); }
