#include "app/widgets/attempt/rounded_frame_painter.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <cmath>

namespace {
namespace rounded_frame_detail {

void drawDirect(QPainter& p, const QRectF& box, double radius, const QColor& fill, const QColor& border, double width) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(width > 0 ? QPen(border, width) : QPen(Qt::NoPen));
    p.setBrush(fill);
    p.drawRoundedRect(box, radius, radius);
    p.restore();
}

}  // namespace rounded_frame_detail
}  // namespace

void RoundedFramePainter::paint(QPainter& p, const QRectF& box, double radius, const QColor& fill, const QColor& border,
                                double borderWidth) {
    using namespace rounded_frame_detail;
    const QTransform& t = p.worldTransform();
    const double dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    // Only a plain move by whole pixels keeps the copied pixels where the drawing would put them.
    const bool plainMove = t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy());
    if (!plainMove || box.isEmpty() || radius < 0) return drawDirect(p, box, radius, fill, border, borderWidth);

    // The whole-pixel area the drawing touches, and where the box lies inside it.
    const double reach = borderWidth / 2 + 1;
    const QRect area = box.adjusted(-reach, -reach, reach, reach).toAlignedRect();
    const double left = box.left() - area.left(), top = box.top() - area.top();
    const double right = area.right() + 1 - box.right(), bottom = area.bottom() + 1 - box.bottom();
    if (radius > box.width() / 2 || radius > box.height() / 2) return drawDirect(p, box, radius, fill, border, borderWidth);
    // A corner piece: from the area's edge past the end of the corner's curve and of the line.
    const int c = int(std::ceil(std::max({left, top, right, bottom}) + std::max(radius, borderWidth))) + 1;
    if (area.width() < 2 * c + 1 || area.height() < 2 * c + 1)
        return drawDirect(p, box, radius, fill, border, borderWidth);

    const QString key = QStringLiteral("roundedframe:%1,%2,%3,%4:%5:%6:%7:%8:%9")
                            .arg(left)
                            .arg(top)
                            .arg(right)
                            .arg(bottom)
                            .arg(radius)
                            .arg(fill.rgba(), 0, 16)
                            .arg(border.rgba(), 0, 16)
                            .arg(borderWidth)
                            .arg(dpr);
    const int side = 2 * c + 1;
    QPixmap small;
    if (!QPixmapCache::find(key, &small)) {
        small = QPixmap(QSize(int(std::lround(side * dpr)), int(std::lround(side * dpr))));
        small.setDevicePixelRatio(dpr);
        small.fill(Qt::transparent);
        QPainter q(&small);
        drawDirect(q, QRectF(left, top, side - left - right, side - top - bottom), radius, fill, border, borderWidth);
        q.end();
        QPixmapCache::insert(key, small);
    }

    // Source rectangles are in the picture's device pixels.
    const auto src = [dpr](double x, double y, double w, double h) { return QRectF(x * dpr, y * dpr, w * dpr, h * dpr); };
    const int x0 = area.left(), y0 = area.top(), w = area.width(), h = area.height();
    const int midW = w - 2 * c, midH = h - 2 * c;
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Corners.
    p.drawPixmap(QRectF(x0, y0, c, c), small, src(0, 0, c, c));
    p.drawPixmap(QRectF(x0 + w - c, y0, c, c), small, src(c + 1, 0, c, c));
    p.drawPixmap(QRectF(x0, y0 + h - c, c, c), small, src(0, c + 1, c, c));
    p.drawPixmap(QRectF(x0 + w - c, y0 + h - c, c, c), small, src(c + 1, c + 1, c, c));
    // Edges: the middle column (top, bottom) or row (left, right) repeated.
    p.drawPixmap(QRectF(x0 + c, y0, midW, c), small, src(c, 0, 1, c));
    p.drawPixmap(QRectF(x0 + c, y0 + h - c, midW, c), small, src(c, c + 1, 1, c));
    p.drawPixmap(QRectF(x0, y0 + c, c, midH), small, src(0, c, c, 1));
    p.drawPixmap(QRectF(x0 + w - c, y0 + c, c, midH), small, src(c + 1, c, c, 1));
    // The inside: the middle pixel.
    p.drawPixmap(QRectF(x0 + c, y0 + c, midW, midH), small, src(c, c, 1, 1));
    p.restore();
}
