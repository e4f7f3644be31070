#pragma once
#include <QList>
#include <QPointF>
#include <QString>

#include "app/modules/error_book/store/error_book_models.h"

// The 30-day trend of new errors and the hotspot bars, as numbers the painters draw.
namespace error_trend {
// The "created" counts of the last 30 records, by day.
QList<qint64> series(QList<HeatmapDay> days);
QString footer(const QList<qint64>& series);
// The sparkline's points in a W × H box: 0 on the bottom edge, the largest value on the top.
QList<QPointF> points(const QList<qint64>& series, double width, double height);
// Each hotspot's share of the largest count, 0..1.
QList<double> barFractions(const QList<TopicHotspot>& hotspots);
}  // namespace error_trend
