#pragma once
#include "app/core/app_export.h"
#include <QColor>
#include <QImage>
#include <QRectF>

class QPainter;

// How a picture fills its box.
enum class BoxFit { contain, cover, fill, none, scaleDown };

// Paints pictures into boxes for the kit's image views.
class APP_EXPORT KitImagePainter {
public:
    // The rectangle the picture takes inside `box` for `fit` (centred).
    static QRectF placed(const QSizeF& image, const QRectF& box, BoxFit fit);
    // Paints `image` into `box` by `fit`, optionally tinted (the picture's transparency kept),
    // clipped to `radius` when it is above 0, at `opacity`.
    static void paint(QPainter& painter, const QImage& image, const QRectF& box, BoxFit fit,
                      const QColor& tint = QColor(), double radius = 0, double opacity = 1);
    static QImage tinted(const QImage& image, const QColor& tint);
};
