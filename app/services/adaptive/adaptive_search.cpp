/*
 * Sets how soon a search starts and how much it shows, by device tier. The low tier waits 500 ms
 * rather than 300 and takes 3 results per type, against 5 and 8 on the others; the two integer
 * accessors and config read the same table.
 */
#include "app/services/adaptive/adaptive_search.h"

#include "app/services/adaptive/adaptive_table.h"

namespace {

const AdaptiveTable& tableAdaptiveSearch() {
    static const AdaptiveTable tiers{
        Json{{"debounce_ms", 500}, {"results_per_type", 3}, {"show_result_thumbnails", false}, {"animate_result_entrance", false},
             {"show_trending_searches", false}, {"max_total_results", 20}},
        Json{{"debounce_ms", 300}, {"results_per_type", 5}, {"show_result_thumbnails", true}, {"animate_result_entrance", true},
             {"show_trending_searches", true}, {"max_total_results", 40}},
        Json{{"debounce_ms", 300}, {"results_per_type", 8}, {"show_result_thumbnails", true}, {"animate_result_entrance", true},
             {"show_trending_searches", true}, {"max_total_results", 60}},
    };
    return tiers;
}

}  // namespace

const Json& AdaptiveSearch::config() { return tableAdaptiveSearch().current(); }
// Milliseconds. A key missing from the map would read as 0, that is, no delay.
int AdaptiveSearch::debounceMs() { return tableAdaptiveSearch().currentInt("debounce_ms"); }
int AdaptiveSearch::resultsPerType() { return tableAdaptiveSearch().currentInt("results_per_type"); }
