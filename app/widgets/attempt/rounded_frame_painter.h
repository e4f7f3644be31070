#pragma once
#include "app/core/app_export.h"
#include <QColor>
#include <QRectF>

class QPainter;

// Paints a filled rounded box with a border line, as an antialiased drawRoundedRect with that pen
// and brush would. Stroking a rounded outline wider than one pixel is among the dearest things a
// frame paints, and an exam page repaints the same few looks (palette cells, option cards) on
// every move. So the look is drawn once, small (its four corners around a one-pixel middle), and
// kept; a box of any size is then made from it: the corners copied as they are, the straight
// edges and the inside filled with the colours of the middle row and column, which are the same
// all along a straight edge. A painter that scales or rotates, a fractional pixel ratio, or a box
// too small for its corners, gets the direct drawing.
class APP_EXPORT RoundedFramePainter {
public:
    static void paint(QPainter& painter, const QRectF& box, double radius, const QColor& fill, const QColor& border,
                      double borderWidth);
    // Forgets the looks kept; each is drawn again at its next paint.
    static void clearPieces();
};
