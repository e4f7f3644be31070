/*
 * Draws the student's accuracy against their stated confidence as a curve with dots, over a faint
 * diagonal. setBuckets() replaces the data and asks for a repaint; paintEvent() then places each
 * bucket with pointFor(), used for both the line and the dots so that they coincide.
 */
#include "app/modules/review_queue/view/calibration_chart.h"

#include <QPainter>
#include <QPainterPath>

#include "app/helpers/app_tokens.h"

CalibrationChart::CalibrationChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("calibrationChart"));
    setFixedHeight(200);
    setAccessibleName(QStringLiteral("Calibration curve"));
}

void CalibrationChart::setBuckets(const QList<CalibrationBucket>& buckets) {
    buckets_ = buckets;
    update();
}

// Maps percentages onto the plot, with y turned over because Qt counts it downwards. In an area
// 300 by 176, bucket 80 with accuracy 75 lands at x = 240 and y = 176 − 132 = 44.
QPointF CalibrationChart::pointFor(const CalibrationBucket& bucket, const QSizeF& size) {
    return {double(bucket.bucket) / 100.0 * size.width(), size.height() - bucket.accuracyPct / 100.0 * size.height()};
}

// Accuracy ↑
// │        ╱ ·      the faint diagonal is perfect calibration; the student's points are
// │    ·─╱─·        joined in the order received, in the accent colour
// │  ╱ ·
// └──────── Confidence →
void CalibrationChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(AppTokens::surface2(this));
    p.drawRoundedRect(QRectF(rect()), 12, 12);
    const QRectF area = QRectF(rect()).adjusted(12, 12, -12, -12);
    // Moves the origin to the plot's corner, which pointFor() and the axes count from; the
    // background above needs the untranslated rect.
    p.translate(area.topLeft());
    const double w = area.width(), h = area.height();
    QColor faint = AppTokens::muted(this);
    faint.setAlphaF(0.45);
    p.setPen(QPen(faint, 1));
    p.drawLine(QPointF(0, h), QPointF(w, h));
    p.drawLine(QPointF(0, 0), QPointF(0, h));
    p.drawLine(QPointF(0, h), QPointF(w, 0));
    const QColor accent = AppTokens::accent(this);
    if (!buckets_.isEmpty()) {
        QPainterPath curve;
        for (int i = 0; i < buckets_.size(); ++i) {
            const QPointF pt = pointFor(buckets_[i], area.size());
            if (i == 0) curve.moveTo(pt);
            else curve.lineTo(pt);
        }
        p.setPen(QPen(accent, 2));
        // Without this the open curve would be filled with the background's brush.
        p.setBrush(Qt::NoBrush);
        p.drawPath(curve);
        p.setPen(Qt::NoPen);
        p.setBrush(accent);
        // Drawn separately, so a single bucket, whose path has no line, still shows as a dot.
        for (const CalibrationBucket& b : buckets_) p.drawEllipse(pointFor(b, area.size()), 4, 4);
    }
    const TextStyle label = AppTokens::caption(this);
    p.setFont(label.font);
    p.setPen(AppTokens::muted(this));
    const QFontMetricsF fm(label.font);
    const QString x = QStringLiteral("Confidence →");
    // drawText() takes the baseline here, so the descent is subtracted to keep the letters above
    // the axis.
    p.drawText(QPointF(w - fm.horizontalAdvance(x), h - 2 - fm.descent()), x);
    p.drawText(QPointF(2, 2 + fm.ascent()), QStringLiteral("Accuracy ↑"));
}
