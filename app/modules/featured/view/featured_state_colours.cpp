/*
 * Maps answer states to fixed colours, with the theme's accent for a button that has no state set
 * and lavender for the not-visited dot.
 */
#include "app/modules/featured/view/featured_state_colours.h"

#include "app/helpers/app_tokens.h"

namespace {
// Read as alpha, red, green, blue: the leading FF makes a colour opaque.
const QColor kGreen = QColor::fromRgba(0xFF33AD48);
const QColor kBlue = QColor::fromRgba(0xFF1E88E5);
const QColor kOrange = QColor::fromRgba(0xFFE89B20);
const QColor kRed = QColor::fromRgba(0xFFE23B3B);
const QColor kBrown = QColor::fromRgba(0xFF8D5B3A);
const QColor kLavender = QColor::fromRgba(0xFFAFA8FD);
}  // namespace

QColor FeaturedStateColours::markButton(bool marked, bool attemptedMarked, const QObject* context) {
    // Tested first, so blue wins if both flags are set.
    if (marked) return kBlue;
    if (attemptedMarked) return kOrange;
    return AppTokens::accent(context);
}

QColor FeaturedStateColours::guessButton(bool guess, const QObject* context) { return guess ? kBrown : AppTokens::accent(context); }

QColor FeaturedStateColours::countDot(Count count) {
    switch (count) {
    case Count::attempted: return kGreen;
    case Count::marked: return kBlue;
    case Count::attemptedMarked: return kOrange;
    case Count::skipped: return kRed;
    case Count::guess: return kBrown;
    // Leaves the switch for the return below, which also covers a value outside the enum.
    case Count::notVisited: break;
    }
    return kLavender;
}
