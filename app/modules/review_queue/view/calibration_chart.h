#pragma once
#include <QList>
#include <QWidget>

#include "app/models/calibration_bucket.h"

// Accuracy against stated confidence: the axes, the diagonal of perfect calibration, and the
// student's buckets joined in the order received, on a rounded surface panel.
class CalibrationChart : public QWidget {
    Q_OBJECT
public:
    explicit CalibrationChart(QWidget* parent = nullptr);
    void setBuckets(const QList<CalibrationBucket>& buckets);
    // Where a bucket lies inside a drawing area of `size` (origin top left, y downwards).
    static QPointF pointFor(const CalibrationBucket& bucket, const QSizeF& size);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<CalibrationBucket> buckets_;
};
