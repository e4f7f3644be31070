/*
 * Places a picture in a box, then draws it clipped, faded and optionally tinted. The placed
 * rectangle may be larger than the box, and the clip cuts off the excess. Painter state is saved
 * and restored around the drawing.
 */
#include "app/widgets/kit_image_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

QRectF KitImagePainter::placed(const QSizeF& image, const QRectF& box, BoxFit fit) {
    if (image.isEmpty() || box.isEmpty()) return {};
    QSizeF size = image;
    switch (fit) {
    case BoxFit::fill: size = box.size(); break;
    case BoxFit::contain: size = image.scaled(box.size(), Qt::KeepAspectRatio); break;
    case BoxFit::cover: size = image.scaled(box.size(), Qt::KeepAspectRatioByExpanding); break;
    // Shrinks but never enlarges: in a 100 by 100 box, a 200 by 100 picture becomes 100 by 50,
    // while a 40 by 20 one keeps its size.
    case BoxFit::scaleDown:
        if (image.width() > box.width() || image.height() > box.height()) size = image.scaled(box.size(), Qt::KeepAspectRatio);
        break;
    case BoxFit::none: break;
    }
    // A cover size of 200 by 100 in a 100 by 100 box starts 50 left of it, so both sides are
    // cropped equally.
    return QRectF(box.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

QImage KitImagePainter::tinted(const QImage& image, const QColor& tint) {
    QImage out = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&out);
    // SourceIn keeps the tint only in proportion to the alpha already there, so transparent pixels
    // stay transparent.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(out.rect(), tint);
    return out;
}

void KitImagePainter::paint(QPainter& painter, const QImage& image, const QRectF& box, BoxFit fit, const QColor& tint,
                            double radius, double opacity) {
    if (image.isNull()) return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(painter.opacity() * opacity);
    QPainterPath clip;
    if (radius > 0) clip.addRoundedRect(box, radius, radius);
    else clip.addRect(box);
    painter.setClipPath(clip);
    painter.drawImage(placed(image.size(), box, fit), tint.isValid() ? tinted(image, tint) : image);
    painter.restore();
}
