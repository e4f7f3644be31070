/*
 * Serves tuning values whose question count, conversation history and render length grow with the
 * device tier. config hands out the current tier's whole map and suggestedQuestionsCount picks one
 * integer from it (3, 4 or 5); both read the same table.
 */
#include "app/services/adaptive/adaptive_duzeri.h"

#include "app/services/adaptive/adaptive_table.h"

namespace {

const AdaptiveTable& tableAdaptiveDuzeri() {
    // Built on first use and kept until the process ends, so the reference from config stays
    // valid. The maps follow the member order of AdaptiveTable: low, medium, high.
    static const AdaptiveTable tiers{
        Json{{"suggested_questions_count", 3}, {"conversation_history_in_memory", 5}, {"show_typing_indicator_animation", false},
             {"action_card_animation", false}, {"max_response_render_length", 1000}, {"show_source_link_previews", false}},
        Json{{"suggested_questions_count", 4}, {"conversation_history_in_memory", 10}, {"show_typing_indicator_animation", true},
             {"action_card_animation", true}, {"max_response_render_length", 2000}, {"show_source_link_previews", true}},
        Json{{"suggested_questions_count", 5}, {"conversation_history_in_memory", 20}, {"show_typing_indicator_animation", true},
             {"action_card_animation", true}, {"max_response_render_length", 5000}, {"show_source_link_previews", true}},
    };
    return tiers;
}

}  // namespace

const Json& AdaptiveDuzeri::config() { return tableAdaptiveDuzeri().current(); }
int AdaptiveDuzeri::suggestedQuestionsCount() { return tableAdaptiveDuzeri().currentInt("suggested_questions_count"); }
