/*
 * Renders ink strokes with QPainter, either as a whole transparent pane image or as one small
 * preview. paintPane filters the strokes by age, converts them to layer pixels, shifts the
 * selected ones and hands each to paintStroke, then adds the stroke in progress and, on top, the
 * lasso and selection box. List order matters, because an eraser stroke clears what was painted
 * before it. paintThumb draws by itself and fits the stroke's own extent to the given size.
 */
#include "app/widgets/ink_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "app/services/annotations/ink_annotation_layer_state.h"

namespace ink_painter {

namespace {

// `opacity` replaces the alpha byte of `argb`, so a stored alpha has no effect.
QColor inkPainterColor(quint32 argb, double opacity) {
    QColor c = QColor::fromRgba(argb);
    c.setAlphaF(float(opacity));
    return c;
}

// Needs at least one point, since it starts the path at `p.first()`.
QPainterPath inkPainterCurve(const QList<QPointF>& p) {
    QPainterPath path(p.first());
    if (p.size() == 2) {
        path.lineTo(p[1]);
        return path;
    }
    const qsizetype n = p.size();
    // Clamping repeats the end points, so the first and last spans have the neighbours their
    // tangents need.
    auto at = [&](qsizetype i) { return p[std::clamp<qsizetype>(i, 0, n - 1)]; };
    for (qsizetype i = 0; i + 1 < n; ++i) {
        // Each control point lies a sixth of the distance between the neighbours away. For (0,0),
        // (6,0), (12,6) the first span gets c1 = (1,0) and c2 = (4,-1).
        const QPointF c1 = at(i) + (at(i + 1) - at(i - 1)) / 6.0;
        const QPointF c2 = at(i + 1) - (at(i + 2) - at(i)) / 6.0;
        path.cubicTo(c1, c2, at(i + 1));
    }
    return path;
}

}  // namespace

double strokeOpacity(std::optional<bool> highlight) {
    if (!highlight) return 0.55;
    return *highlight ? 0.3 : 0.85;
}

void paintStroke(QPainter& painter, const QList<QPointF>& points, quint32 color, bool eraser, std::optional<bool> highlight,
                 double width, const std::optional<QList<double>>& pressures) {
    if (points.isEmpty()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QColor drawColor = inkPainterColor(color, strokeOpacity(highlight));
    double w = width;
    if (highlight.value_or(false) && w < 16) w = 16;
    // Comes after the highlighter minimum, so an eraser is 24 wide whatever its flag or stored
    // width.
    if (eraser) w = 24;
    // Clear mode wipes pixels under the shape; the restore() on each exit path ends it before the
    // next stroke.
    if (eraser) painter.setCompositionMode(QPainter::CompositionMode_Clear);
    const QColor paint = eraser ? QColor(0, 0, 0, 0) : drawColor;
    if (points.size() == 1) {
        // A tap has no line to draw, so it becomes a dot: width 2 gives 1.5, raised to radius 3,
        // and an eraser gets 18.
        const double r = std::clamp(w * 0.75, 3.0, 24.0);
        painter.setPen(Qt::NoPen);
        painter.setBrush(paint);
        painter.drawEllipse(points.first(), r, r);
        painter.restore();
        return;
    }
    painter.setBrush(Qt::NoBrush);
    // Pressures that do not match the points one to one are ignored and the stroke falls through
    // to the even-width curve.
    if (pressures && pressures->size() == points.size() && !highlight.value_or(false) && !eraser) {
        for (qsizetype i = 0; i + 1 < points.size(); ++i) {
            // Width follows the mean pressure of both ends: 0.4 and 0.6 at width 4 give 2. The
            // lower bound keeps a zero-pressure segment visible.
            const double segment = std::clamp((pressures->at(i) + pressures->at(i + 1)) / 2 * w, 0.5, 24.0);
            painter.setPen(QPen(paint, segment, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawLine(points[i], points[i + 1]);
        }
        painter.restore();
        return;
    }
    painter.setPen(QPen(paint, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(inkPainterCurve(points));
    painter.restore();
}

QImage paintPane(const QSize& size, qreal dpr, const InkPaintInput& in) {
    QImage image(size * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    if (size.isEmpty()) return image;
    QPainter painter(&image);
    const double W = size.width(), H = size.height();
    // `selected` holds positions in the unfiltered list, so `i` must also count strokes the time
    // filter skips.
    for (int i = 0; i < in.strokes.size(); ++i) {
        const ink::InkStroke& s = in.strokes[i];
        if (!ink::passesRecentFilter(s, in.pen.recentDays, in.nowMs)) continue;
        QList<QPointF> pts = s.pixelPoints(W, H);
        if (in.selected.contains(i) && !in.dragOffset.isNull())
            for (QPointF& p : pts) p += in.dragOffset;
        paintStroke(painter, pts, s.color, s.eraser, s.highlight, s.width, s.pressures);
    }
    // These points are used as layer pixels without conversion. Being last, a live eraser acts on
    // all the strokes above it.
    if (in.currentPoints && !in.currentPoints->isEmpty())
        paintStroke(painter, *in.currentPoints, in.pen.color, in.pen.eraser, in.pen.highlight, in.pen.width, in.currentPressures);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QPen selectionPen(QColor::fromRgba(kSelectionColor), 1.5);
    if (in.lassoPath && in.lassoPath->size() > 1) {
        painter.setPen(selectionPen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(in.lassoPath->constData(), int(in.lassoPath->size()));
    }
    // Drawn where given: `dragOffset` is not added to the box here.
    if (in.selectionBox) {
        painter.setPen(selectionPen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(*in.selectionBox, 6, 6);
    }
    return image;
}

void paintThumb(QPainter& painter, const QSizeF& size, const ink::InkStroke& stroke) {
    if (stroke.points.size() < 2) return;
    // A normalized stroke is framed by the unit square, so its preview keeps its place in the
    // pane; another stroke is framed by its own bounds.
    QRectF frame(0, 0, 1, 1);
    if (!stroke.isNormalized()) {
        double l = stroke.points.first().x(), r = l, t = stroke.points.first().y(), b = t;
        for (const QPointF& p : stroke.points) l = std::min(l, p.x()), r = std::max(r, p.x()), t = std::min(t, p.y()), b = std::max(b, p.y());
        frame = QRectF(QPointF(l, t), QPointF(r, b));
    }
    const double w = frame.width(), h = frame.height();
    if (w == 0 && h == 0) return;
    // Leaves 4 px at each side. With size 48 by 48 and bounds 20 by 10, s is 2, the drawing is 40
    // by 20, and the margins are 4 and 14.
    const double s = (size.width() - 8) / std::max(std::max(w, h), 0.0001);
    const double x0 = (size.width() - w * s) / 2 - frame.left() * s;
    const double y0 = (size.height() - h * s) / 2 - frame.top() * s;
    QList<QPointF> mapped;
    for (const QPointF& p : stroke.points) mapped.append(QPointF(p.x() * s + x0, p.y() * s + y0));
    const bool hl = stroke.highlight.value_or(false);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(inkPainterColor(stroke.color, hl ? 0.55 : 0.95), hl ? 2.5 : 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(mapped.constData(), int(mapped.size()));
    painter.restore();
}

}  // namespace ink_painter
