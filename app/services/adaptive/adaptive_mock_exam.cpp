/*
 * Holds the mock exam values for each device tier and answers from the map of the tier in force at
 * the call. Preloading, memory limits and the question map's columns grow from low to high, while
 * most visual effects start at medium. config exposes the whole map; questionMapColumns gives 5, 6
 * or 8.
 */
#include "app/services/adaptive/adaptive_mock_exam.h"

#include "app/services/adaptive/adaptive_table.h"

namespace {

const AdaptiveTable& tableAdaptiveMockExam() {
    // Only the low map clears the image cache when the section changes and uses the simple
    // question map item; only the high map shows the floating preview. In each map the batch and
    // the look-ahead together stay below max_questions_in_memory: 10 + 5 under 20, 25 + 10 under
    // 50, 50 + 20 under 150.
    static const AdaptiveTable tiers{
        Json{{"preload_batch_size", 10}, {"preload_ahead", 5}, {"question_map_columns", 5}, {"animate_question_change", false},
             {"auto_save_interval_seconds", 15}, {"show_section_progress_bar", false}, {"show_timer_pulse_animation", false},
             {"show_question_map_float_preview", false}, {"clear_image_cache_on_section_change", true},
             {"max_questions_in_memory", 20}, {"use_simple_question_map_item", true}},
        Json{{"preload_batch_size", 25}, {"preload_ahead", 10}, {"question_map_columns", 6}, {"animate_question_change", true},
             {"auto_save_interval_seconds", 30}, {"show_section_progress_bar", true}, {"show_timer_pulse_animation", true},
             {"show_question_map_float_preview", false}, {"clear_image_cache_on_section_change", false},
             {"max_questions_in_memory", 50}, {"use_simple_question_map_item", false}},
        Json{{"preload_batch_size", 50}, {"preload_ahead", 20}, {"question_map_columns", 8}, {"animate_question_change", true},
             {"auto_save_interval_seconds", 30}, {"show_section_progress_bar", true}, {"show_timer_pulse_animation", true},
             {"show_question_map_float_preview", true}, {"clear_image_cache_on_section_change", false},
             {"max_questions_in_memory", 150}, {"use_simple_question_map_item", false}},
    };
    return tiers;
}

}  // namespace

const Json& AdaptiveMockExam::config() { return tableAdaptiveMockExam().current(); }
int AdaptiveMockExam::questionMapColumns() { return tableAdaptiveMockExam().currentInt("question_map_columns"); }
