#pragma once
#include "app/core/app_export.h"
#include <optional>

#include "app/models/json_kit.h"

namespace explanation_style {

// Which colour a stretch of explanation text takes: the theme's ink, black (highlighted text on
// the yellow marker in the dark theme), or the dark theme's pale ink.
enum class Tone { ink, black, paleInk };

// The style of one stretch: a pixel size (absent: the size is left as it is), a colour and a
// line height (absent: the default).
struct APP_EXPORT Style {
    std::optional<double> pixelSize;
    Tone tone = Tone::ink;
    std::optional<double> lineHeight;
    bool operator==(const Style&) const = default;
};

// The style for a stretch that carries `attributes` (block and inline attributes together), in
// the light or dark theme, at `scalePercent` (100 = base size). The first matching rule wins:
// headers 1-6 (22 down to 12), blockquote (16, line height 2), list (16), background (16; dark:
// black, size unchanged), any other attribute (16; dark: pale ink, size unchanged). Text without
// attributes is drawn at 16 in ink.
APP_EXPORT Style styleFor(const Json& attributes, bool dark, int scalePercent);

}  // namespace explanation_style
