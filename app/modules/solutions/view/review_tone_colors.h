#pragma once
#include <QColor>

#include "app/helpers/app_tokens.h"
#include "app/modules/solutions/store/review_card_rules.h"

// The theme colours of a review tone: the strong colour for icons and text, the soft one for fills.
namespace review_tone_colors {

using Token = QColor (*)(const QObject*);

// The strong token of a tone, for views that take a token (icons).
inline Token strongToken(review_card_rules::Tone tone) {
    using review_card_rules::Tone;
    switch (tone) {
    case Tone::success: return &AppTokens::success;
    case Tone::danger: return &AppTokens::danger;
    case Tone::warning: return &AppTokens::warning;
    case Tone::accent: return &AppTokens::accent;
    case Tone::muted: break;
    }
    return &AppTokens::muted;
}

inline QColor strong(const QObject* c, review_card_rules::Tone tone) {
    using review_card_rules::Tone;
    switch (tone) {
    case Tone::success: return AppTokens::success(c);
    case Tone::danger: return AppTokens::danger(c);
    case Tone::warning: return AppTokens::warning(c);
    case Tone::accent: return AppTokens::accent(c);
    case Tone::muted: break;
    }
    return AppTokens::muted(c);
}

inline QColor soft(const QObject* c, review_card_rules::Tone tone) {
    using review_card_rules::Tone;
    switch (tone) {
    case Tone::success: return AppTokens::successSoft(c);
    case Tone::danger: return AppTokens::dangerSoft(c);
    case Tone::warning: return AppTokens::warningSoft(c);
    case Tone::accent: return AppTokens::accentSoft(c);
    case Tone::muted: break;
    }
    return AppTokens::surface2(c);
}

}  // namespace review_tone_colors
