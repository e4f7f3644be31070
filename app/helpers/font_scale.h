#pragma once
#include <QFont>
#include <algorithm>
#include <cmath>

// Grows or shrinks a font in the unit it was built with. The text styles are built in pixels,
// where the point size reads -1: a point size scaled from it would be negative, which Qt refuses
// (with a warning on every paint) and draws in its default size.
class FontScale {
public:
    // `font` `factor` times as large, at least 1 pixel (or point).
    static QFont scaled(QFont font, double factor) {
        if (font.pixelSize() > 0) font.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * factor))));
        else if (font.pointSizeF() > 0) font.setPointSizeF(std::max(1.0, font.pointSizeF() * factor));
        return font;
    }
};
