#include "app/widgets/box_fit_font.h"

#include <QFontMetricsF>
#include <algorithm>

namespace box_fit_font {

QFont within(QFont font, const QString& text, const QSizeF& room) {
    if (text.isEmpty() || room.width() <= 0 || room.height() <= 0) return font;
    const QFontMetricsF metrics(font);
    // The text's advance across and its ink's height: the line's own height, with its leading
    // and the room below the baseline, would shrink a figure that fits.
    const double fits = std::min(room.width() / std::max(1.0, metrics.horizontalAdvance(text)),
                                 room.height() / std::max(1.0, metrics.tightBoundingRect(text).height()));
    if (fits >= 1) return font;
    if (font.pixelSize() > 0) font.setPixelSize(std::max(1, int(font.pixelSize() * fits)));
    else font.setPointSizeF(std::max(1.0, font.pointSizeF() * fits));
    return font;
}

}  // namespace box_fit_font
