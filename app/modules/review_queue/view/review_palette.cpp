/*
 * Maps tones and colour names to concrete colours for the review views. color() and noteFill()
 * adapt to the dark theme through the context object, and tint() turns a colour into a translucent
 * wash; noteSwatch() and highlight() give the same colours in both themes. Names are compared
 * exactly and in lower case.
 */
#include "app/modules/review_queue/view/review_palette.h"

#include "app/helpers/app_tokens.h"

namespace review_palette {

QColor color(review_figures::Tone tone, const QObject* context) {
    using review_figures::Tone;
    // Starts as an invalid colour, and the switch has no default, so a new tone needs its own
    // case.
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
        case Tone::brightRed: c = QColor(0xF4, 0x43, 0x36); break;
        case Tone::lightOrange: c = QColor(0xFF, 0xA7, 0x26); break;
        case Tone::lightBlue: c = QColor(0x42, 0xA5, 0xF5); break;
        case Tone::greenDeep: c = QColor(0x43, 0xA0, 0x47); break;
        case Tone::orangeDeep: c = QColor(0xFB, 0x8C, 0x00); break;
        case Tone::orangeDark: c = QColor(0xF5, 0x7C, 0x00); break;
        // The daily tones return at once and so skip the lightening below: they look the same in
        // both themes.
        case Tone::dailyAmber: return QColor(0xE8, 0x9B, 0x20);
        case Tone::dailyRed: return QColor(0xE2, 0x3B, 0x3B);
        case Tone::dailyBlue: return QColor(0x1E, 0x88, 0xE5);
        case Tone::dailyGreen: return QColor(0x33, 0xAD, 0x48);
    }
    // lighter(135) multiplies the HSV value by 1.35: teal goes from 150 to about 202. Where that
    // passes 255, as for red with 239, Qt lowers the saturation instead.
    return AppTokens::isDark(context) ? c.lighter(135) : c;
}

QColor tint(const QColor& c, const QObject* context) {
    QColor out = c;
    // Sets the alpha and does not scale it, so a colour that was already translucent gets the same
    // strength of wash.
    out.setAlphaF(AppTokens::isDark(context) ? 0.22 : 0.12);
    return out;
}

QColor noteSwatch(const QString& name) {
    if (name == QLatin1String("blue")) return QColor(0x90, 0xCA, 0xF9);
    if (name == QLatin1String("pink")) return QColor(0xF4, 0x8F, 0xB1);
    if (name == QLatin1String("green")) return QColor(0xA5, 0xD6, 0xA7);
    // Yellow is the fallback: "yellow", an empty name and an unknown one such as "Blue" with a
    // capital all end here.
    return QColor(0xFF, 0xE0, 0x82);
}

QColor noteFill(const QString& name, const QObject* context) {
    // In the dark theme the fill is the swatch at 0.22 alpha, so the surface below shows through;
    // the light fills that follow are opaque.
    if (AppTokens::isDark(context)) return tint(noteSwatch(name), context);
    if (name == QLatin1String("blue")) return QColor(0xE3, 0xF2, 0xFD);
    if (name == QLatin1String("pink")) return QColor(0xFC, 0xE4, 0xEC);
    if (name == QLatin1String("green")) return QColor(0xE8, 0xF5, 0xE9);
    return QColor(0xFF, 0xFD, 0xE7);
}

QColor highlight(const QString& name) {
    if (name == QLatin1String("yellow")) return QColor(0xFF, 0xF5, 0x9D);
    if (name == QLatin1String("blue")) return QColor(0xB3, 0xE5, 0xFC);
    if (name == QLatin1String("pink")) return QColor(0xF8, 0xBB, 0xD0);
    if (name == QLatin1String("green")) return QColor(0xC8, 0xE6, 0xC9);
    // Unlike the note colours, an unknown name gives no visible highlight instead of yellow.
    return QColor(Qt::transparent);
}

}  // namespace review_palette
