/*
 * Picks a readable text colour by measuring contrast against the fill; readableInkOn keeps the
 * caller's colour where it can and otherwise falls back to inkOnFill.
 */
#include "app/widgets/ink_on_fill.h"

#include "app/helpers/app_tokens.h"

QColor inkOnFill(const QColor& fill) {
    const QColor white(Qt::white);
    if (AppTokens::contrast(white, fill) >= 4.5) return white;
    const QColor deep(0xFF0B0C10);  // the dark theme's scaffold, the deepest ink the app draws
    if (AppTokens::contrast(deep, fill) >= 4.5) return deep;
    const QColor black(Qt::black);
    return AppTokens::contrast(black, fill) > AppTokens::contrast(white, fill) ? black : white;
}

QColor readableInkOn(const QColor& wanted, const QColor& fill) {
    // An invalid `wanted` comes back unchanged, so "no colour" stays distinguishable.
    if (!wanted.isValid() || fill.alpha() < 255 || AppTokens::contrast(wanted, fill) >= 4.5) return wanted;
    return inkOnFill(fill);
}
