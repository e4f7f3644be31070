/*
 * Builds each shared font on its first request and returns a reference to that same object for the
 * rest of the run.
 */
#include "app/helpers/styles.h"

#include <cmath>

#include "app/helpers/dimensions.h"

namespace {
QFont fixedStyle(QFont::Weight weight) {
    QFont font(QStringLiteral("Jost"));
    font.setWeight(weight);
    // Pixel sizes are whole numbers, so a fractional size goes to the nearest one: 13.6 gives 14,
    // where a plain cast would give 13.
    font.setPixelSize(int(std::lround(Dimensions::fontSizeDefault())));
    return font;
}
}  // namespace

const QFont& interRegular() {
    static const QFont font = fixedStyle(QFont::Normal);
    return font;
}
const QFont& interMedium() {
    static const QFont font = fixedStyle(QFont::Medium);
    return font;
}
const QFont& interSemiBold() {
    static const QFont font = fixedStyle(QFont::DemiBold);
    return font;
}
const QFont& interBold() {
    // The same weight as the semi-bold style, as the older screens were drawn with.
    static const QFont font = fixedStyle(QFont::DemiBold);
    return font;
}
const QFont& interBlack() {
    static const QFont font = fixedStyle(QFont::Black);
    return font;
}
