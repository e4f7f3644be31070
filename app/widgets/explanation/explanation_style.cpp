/*
 * Chooses size, colour and line height from a stretch's attributes through a chain of early
 * returns, so the order of the tests is the order of precedence. It keeps no state.
 */
#include "app/widgets/explanation/explanation_style.h"

namespace explanation_style {

namespace {

double scaled(double base, int scalePercent) { return base * scalePercent / 100.0; }

bool has(const Json& attributes, const char* key) {
    // A key set to null counts as absent here, yet it still makes the object non-empty for the
    // last attribute rule.
    return attributes.is_object() && attributes.contains(key) && !attributes[key].is_null();
}

}  // namespace

Style styleFor(const Json& attributes, bool dark, int scalePercent) {
    if (has(attributes, "header")) {
        const Json& level = attributes["header"];
        const int n = level.is_number_integer() ? level.get<int>() : 0;
        // Level 2 gives 24 - 4 = 20, or 30 at 150 percent. A level that is not an integer from 1
        // to 6 falls through to the rules below.
        if (n >= 1 && n <= 6) return Style{scaled(24 - 2 * n, scalePercent), Tone::ink, std::nullopt};
    }
    if (has(attributes, "blockquote")) return Style{scaled(16, scalePercent), Tone::ink, 2.0};
    if (has(attributes, "list")) return Style{scaled(16, scalePercent), Tone::ink, std::nullopt};
    if (has(attributes, "background")) {
        if (dark) return Style{std::nullopt, Tone::black, std::nullopt};
        return Style{scaled(16, scalePercent), Tone::ink, std::nullopt};
    }
    if (attributes.is_object() && !attributes.empty()) {
        if (dark) return Style{std::nullopt, Tone::paleInk, std::nullopt};
        return Style{scaled(16, scalePercent), Tone::ink, std::nullopt};
    }
    return Style{scaled(16, scalePercent), Tone::ink, std::nullopt};
}

}  // namespace explanation_style
