/*
 * Looks the deck values up in one constant table: the low tier has a deck_load_size of 10 and no
 * 3D flip, the high tier 50 with the flip. A caller takes the whole map from config or the load
 * size alone.
 */
#include "app/services/adaptive/adaptive_flashcards.h"

#include "app/services/adaptive/adaptive_table.h"

namespace {

const AdaptiveTable& tableAdaptiveFlashcards() {
    static const AdaptiveTable tiers{
        Json{{"deck_load_size", 10}, {"card_flip_3d", false}, {"table_card_max_columns", 3}, {"image_label_enabled", false},
             {"show_deck_mastery_chart", false}, {"preload_deck_count", 1}},
        Json{{"deck_load_size", 20}, {"card_flip_3d", true}, {"table_card_max_columns", 5}, {"image_label_enabled", true},
             {"show_deck_mastery_chart", true}, {"preload_deck_count", 2}},
        Json{{"deck_load_size", 50}, {"card_flip_3d", true}, {"table_card_max_columns", 8}, {"image_label_enabled", true},
             {"show_deck_mastery_chart", true}, {"preload_deck_count", 3}},
    };
    return tiers;
}

}  // namespace

const Json& AdaptiveFlashcards::config() { return tableAdaptiveFlashcards().current(); }
// The key must be spelled as in the three maps; a mismatch compiles and gives 0.
int AdaptiveFlashcards::deckLoadSize() { return tableAdaptiveFlashcards().currentInt("deck_load_size"); }
