/*
 * Turns a list of numbers into evenly spaced points and paints them as a chart. The scaling is a
 * static function that needs no widget, and each paint calls it with the current width, so a
 * resize spreads the points anew.
 */
#include "app/widgets/report_cards/spark_line.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

SparkLine::SparkLine(QList<double> values, ColorRole color, bool invertY, QWidget* parent)
    : QWidget(parent), values_(std::move(values)), color_(std::move(color)), invertY_(invertY) {
    setFixedHeight(kHeight);
    setAccessibleName(QStringLiteral("Trend chart"));
}

QList<QPointF> SparkLine::points(const QList<double>& values, double width, bool invertY) {
    QList<QPointF> out;
    if (values.size() < 2) return out;
    QList<double> finite;
    // Non-finite values become 0 and so take part in the scale: NaN beside 50 and 60 stretches it
    // to 0 … 60.
    for (double v : values) finite << (std::isfinite(v) ? v : 0.0);
    const auto [lo, hi] = std::minmax_element(finite.begin(), finite.end());
    const double min = *lo;
    double range = std::abs(*hi - min);
    // Avoids a division by zero for a constant series. Every `t` is then 0, or 1 with `invertY`,
    // which puts the line along the top instead.
    if (range == 0) range = 1;
    const double step = width / (finite.size() - 1);
    for (int i = 0; i < finite.size(); ++i) {
        double t = (finite[i] - min) / range;
        if (invertY) t = 1 - t;
        // `t` runs from y 72 at 0 up to y 8 at 1, leaving 8 free at both edges. Values 10, 20, 30
        // over width 200 give (0, 72), (100, 40) and (200, 8).
        out << QPointF(i * step, kHeight - 64 * t - 8);
    }
    return out;
}

// Dots, then the tinted area from the bottom edge up to the line, then the line (2 wide).
void SparkLine::paintEvent(QPaintEvent*) {
    // Inset by the dots' radius so the end dots are whole.
    const QList<QPointF> pts = points(values_, width() - 8, invertY_);
    if (pts.isEmpty()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(4, 0);
    const QColor color = color_(this);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    for (const QPointF& pt : pts) p.drawEllipse(pt, 3, 3);
    // The area starts and ends on the bottom edge, so closing it runs along that edge and not
    // straight from the last point to the first.
    QPainterPath area(QPointF(pts.first().x(), kHeight));
    QPainterPath line(pts.first());
    for (const QPointF& pt : pts) area.lineTo(pt);
    for (int i = 1; i < pts.size(); ++i) line.lineTo(pts[i]);
    area.lineTo(pts.last().x(), kHeight);
    area.closeSubpath();
    p.fillPath(area, kit_color::at(color, 0.12));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(line);
}
