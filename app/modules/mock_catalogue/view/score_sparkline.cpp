/*
 * Paints a small line chart from values fixed at construction. Each paint asks the sparkline
 * helper for coordinates that fit the current widget size, so no geometry is stored between
 * paints. The tinted area goes down first, then the line, the dots and the target's dashes on top.
 */
#include "app/modules/mock_catalogue/view/score_sparkline.h"

#include <QPainter>
#include <QPainterPath>

#include "app/helpers/app_tokens.h"
#include "app/modules/mock_catalogue/store/mock_home_cards.h"
#include "app/widgets/kit_color.h"

ScoreSparkline::ScoreSparkline(QList<double> points, double targetPct, QWidget* parent)
    : QWidget(parent), points_(std::move(points)), targetPct_(targetPct) {
    setFixedHeight(80);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ScoreSparkline::paintEvent(QPaintEvent*) {
    // An empty list has no first or last point for the paths below, so nothing is drawn, not even
    // the target.
    if (points_.isEmpty()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto geo = mock_home_cards::sparkline(points_, targetPct_, QSizeF(size()));
    const QColor line = AppTokens::warning(this);

    QPainterPath area(QPointF(6, geo.baseline));
    for (const QPointF& pt : geo.points) area.lineTo(pt);
    // Drops back to the baseline under the last point, so the fill closes along a flat bottom
    // edge.
    area.lineTo(geo.points.last().x(), geo.baseline);
    area.closeSubpath();
    p.fillPath(area, kit_color::at(line, 0.12));

    QPainterPath stroke(geo.points.first());
    for (const QPointF& pt : geo.points) stroke.lineTo(pt);
    p.setPen(QPen(line, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(stroke);

    for (const QPointF& pt : geo.points) {
        p.setPen(Qt::NoPen);
        p.setBrush(line);
        p.drawEllipse(pt, 3, 3);
        p.setPen(QPen(Qt::white, 1));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(pt, 3, 3);
    }

    p.setPen(QPen(AppTokens::accent(this), 1.5));
    for (const auto& [from, to] : geo.dashes) p.drawLine(QPointF(from, geo.targetY), QPointF(to, geo.targetY));
}
