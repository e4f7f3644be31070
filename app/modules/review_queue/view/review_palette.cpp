#include "app/modules/review_queue/view/review_palette.h"

#include "app/helpers/app_tokens.h"

namespace review_palette {

QColor color(review_figures::Tone tone, const QObject* context) {
    using review_figures::Tone;
    QColor c;
    switch (tone) {
        case Tone::red: c = QColor(0xEF, 0x53, 0x50); break;
        case Tone::orange: c = QColor(0xFF, 0x98, 0x00); break;
        case Tone::green: c = QColor(0x4C, 0xAF, 0x50); break;
        case Tone::blue: c = QColor(0x21, 0x96, 0xF3); break;
        case Tone::indigo: c = QColor(0x3F, 0x51, 0xB5); break;
        case Tone::purple: c = QColor(0x9C, 0x27, 0xB0); break;
        case Tone::teal: c = QColor(0x00, 0x96, 0x88); break;
        case Tone::grey: c = QColor(0x9E, 0x9E, 0x9E); break;
        case Tone::darkRed: c = QColor(0xD3, 0x2F, 0x2F); break;
        case Tone::deepOrange: c = QColor(0xFF, 0x70, 0x43); break;
    }
    return AppTokens::isDark(context) ? c.lighter(135) : c;
}

QColor tint(const QColor& c, const QObject* context) {
    QColor out = c;
    out.setAlphaF(AppTokens::isDark(context) ? 0.22 : 0.12);
    return out;
}

}  // namespace review_palette
