/*
 * Supplies the question screens' values by device tier from a table built at the first call. The
 * low tier turns the animations and the distribution chart off and holds fewer questions; config
 * gives the full map, maxQuestionsInMemory the one limit of 15, 30 or 50.
 */
#include "app/services/adaptive/adaptive_mcq.h"

#include "app/services/adaptive/adaptive_table.h"

namespace {

const AdaptiveTable& tableAdaptiveMcq() {
    // In each map max_questions_in_memory is larger than preload_questions (15 over 5, 30 over 10,
    // 50 over 20), so a preloaded batch fits within the limit. The auto-save interval is shortest
    // on the low tier, 15 seconds against 30.
    static const AdaptiveTable tiers{
        Json{{"preload_questions", 5}, {"animate_option_selection", false}, {"show_answer_distribution_chart", false},
             {"explanation_image_quality", 60}, {"auto_save_interval_seconds", 15}, {"show_behavioral_time_tag_animation", false},
             {"max_questions_in_memory", 15}},
        Json{{"preload_questions", 10}, {"animate_option_selection", true}, {"show_answer_distribution_chart", true},
             {"explanation_image_quality", 80}, {"auto_save_interval_seconds", 30}, {"show_behavioral_time_tag_animation", true},
             {"max_questions_in_memory", 30}},
        Json{{"preload_questions", 20}, {"animate_option_selection", true}, {"show_answer_distribution_chart", true},
             {"explanation_image_quality", 90}, {"auto_save_interval_seconds", 30}, {"show_behavioral_time_tag_animation", true},
             {"max_questions_in_memory", 50}},
    };
    return tiers;
}

}  // namespace

const Json& AdaptiveMCQ::config() { return tableAdaptiveMcq().current(); }
int AdaptiveMCQ::maxQuestionsInMemory() { return tableAdaptiveMcq().currentInt("max_questions_in_memory"); }
