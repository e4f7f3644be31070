/*
 * Turns a tone into a theme colour, either at once or as a function to call later.
 */
#include "app/modules/mock_catalogue/view/mock_tone_colors.h"

#include "app/helpers/app_tokens.h"

namespace mock_tone_colors {

QColor of(MockTone tone, const QObject* c) {
    switch (tone) {
    case MockTone::muted: return AppTokens::muted(c);
    case MockTone::accent: return AppTokens::accent(c);
    case MockTone::success: return AppTokens::success(c);
    case MockTone::warning: return AppTokens::warning(c);
    case MockTone::danger: return AppTokens::danger(c);
    }
    return AppTokens::accent(c);
}

// Holds only the tone; the colour is looked up on each call.
ColorRole role(MockTone tone) {
    return [tone](const QObject* c) { return of(tone, c); };
}

}  // namespace mock_tone_colors
