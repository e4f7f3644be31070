/*
 * Provides the recall drill's values for the device tier in force at the call. Session size and
 * preloading grow with the tier, and the low map leaves out image cards, shadows and animations.
 * Two accessors give the session size and the timer as integers; the rest is read from config.
 */
#include "app/services/adaptive/adaptive_vozaza.h"

#include "app/services/adaptive/adaptive_table.h"

namespace {

const AdaptiveTable& tableAdaptiveVozaza() {
    // The timer runs the other way from the sizes: 15 seconds on the low tier, 10 on the others.
    // comparison_table_mode is text, so currentInt would give 0 for it.
    static const AdaptiveTable tiers{
        Json{{"session_size", 10}, {"card_flip_animation", false}, {"show_card_shadow", false}, {"rapid_fire_timer_seconds", 15},
             {"preload_cards", 3}, {"image_cards_enabled", false}, {"comparison_table_mode", "scrollable"},
             {"show_streak_fire_animation", false}},
        Json{{"session_size", 15}, {"card_flip_animation", true}, {"show_card_shadow", true}, {"rapid_fire_timer_seconds", 10},
             {"preload_cards", 5}, {"image_cards_enabled", true}, {"comparison_table_mode", "fit"},
             {"show_streak_fire_animation", true}},
        Json{{"session_size", 20}, {"card_flip_animation", true}, {"show_card_shadow", true}, {"rapid_fire_timer_seconds", 10},
             {"preload_cards", 10}, {"image_cards_enabled", true}, {"comparison_table_mode", "fit"},
             {"show_streak_fire_animation", true}},
    };
    return tiers;
}

}  // namespace

const Json& AdaptiveVozaza::config() { return tableAdaptiveVozaza().current(); }
int AdaptiveVozaza::sessionSize() { return tableAdaptiveVozaza().currentInt("session_size"); }
int AdaptiveVozaza::rapidFireTimerSeconds() { return tableAdaptiveVozaza().currentInt("rapid_fire_timer_seconds"); }
