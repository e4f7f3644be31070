#include "app/modules/error_book/view/error_trend_views.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "app/modules/error_book/store/error_trend.h"

ErrorSparkline::ErrorSparkline(QList<qint64> series, QWidget* parent) : QWidget(parent), series_(std::move(series)) {
    setObjectName(QStringLiteral("errorSparkline"));
    setMinimumHeight(64);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// The line through every day's count, and under it the area down to the bottom edge filled
// from the accent at 25 % (top) to nothing (bottom).
void ErrorSparkline::paintEvent(QPaintEvent*) {
    const QList<QPointF> pts = error_trend::points(series_, width(), height());
    if (pts.isEmpty()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath line(pts.first());
    QPainterPath fill(QPointF(0, height()));
    fill.lineTo(pts.first());
    for (int i = 1; i < pts.size(); ++i) {
        line.lineTo(pts.at(i));
        fill.lineTo(pts.at(i));
    }
    fill.lineTo(QPointF(width(), height()));
    fill.closeSubpath();
    const QColor accent = AppTokens::accent(this);
    QLinearGradient fade(0, 0, 0, height());
    fade.setColorAt(0, kit_color::at(accent, 0.25));
    fade.setColorAt(1, kit_color::at(accent, 0.0));
    p.fillPath(fill, fade);
    p.strokePath(line, QPen(accent, 2));
}

ErrorHotspotBar::ErrorHotspotBar(double fraction, ColorRole color, QWidget* parent)
    : QWidget(parent), fraction_(std::clamp(fraction, 0.0, 1.0)), color_(std::move(color)) {
    setFixedHeight(6);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// A rounded track in the muted colour at 12 %, and the share in the bar colour on top.
void ErrorHotspotBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kit_color::at(AppTokens::muted(this), 0.12));
    p.drawRoundedRect(rect(), 3, 3);
    p.setBrush(color_(this));
    p.drawRoundedRect(QRectF(0, 0, width() * fraction_, height()), 3, 3);
}
