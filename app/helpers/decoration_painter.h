#pragma once
#include "app/core/app_export.h"
#include <QImage>
#include <QRectF>

#include "app/helpers/app_tokens.h"

class QPainter;

// Paints the token decorations. Shadows are blurred once per radius and shadow (and, for boxes
// too small to slice, per size) and kept in the pixmap cache, so a list of cards blurs only once.
class APP_EXPORT DecorationPainter {
public:
    // Shadows, fill and border of a box decoration inside `rect` (shadows spill outside it).
    static void paintBox(QPainter& painter, const QRectF& rect, const BoxDecoration& decoration);
    static void paintShadows(QPainter& painter, const QRectF& rect, double radius, const QList<BoxShadow>& shadows);
    // The outline and fill of a text field in its state.
    static void paintInputFrame(QPainter& painter, const QRectF& rect, const InputDecoration& decoration,
                                bool focused, bool error);
    // How far shadows reach outside a box (to size the widget's margins).
    static double shadowExtent(const QList<BoxShadow>& shadows);

    // The blurred shadow image of a rounded box of `size` (cached; device pixel ratio applied).
    // A black shadow (every elevation of the theme) is kept as its alpha alone, a quarter of the
    // memory of a colour image, and draws the same pixels; a coloured glow keeps its colours.
    static QImage shadowImage(const QSizeF& size, double radius, const BoxShadow& shadow, double dpr);
    // How far in from its image's edge a shadow still changes along the edge (the blur on both
    // sides of the box's outline plus the rounded corner); further in it only varies across.
    static double shadowSliceMargin(double radius, const BoxShadow& shadow);
    // Forgets every shadow image kept; each is made again at its next paint.
    static void clearShadowCache();

private:
    static void paintSlicedShadow(QPainter& painter, const QRectF& target, const QSizeF& box, double radius,
                                  const BoxShadow& shadow, double dpr, bool acrossX, bool acrossY);
};
