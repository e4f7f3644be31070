#pragma once
#include <QColor>
#include <QHash>
#include <QList>
#include <QString>

#include "app/services/coach/brain_lite_models.h"

// The texts and shares of the Lite weekly summary, worked out from one weekly reply.
namespace lite_weekly {

// "2025-03-09" → "9 Mar 2025"; a text shorter than ten characters is shown as it is.
QString prettyDate(const QString& date);
// Minutes as hours: "2" for a whole number of hours, else one decimal ("1.5").
QString hoursText(qint64 minutes);

struct StatTile {
    QString name, label, value, suffix;
};
// The six tiles of the stats grid, in their order.
QList<StatTile> statTiles(const BrainLiteWeeklyStats& stats);

// One activity of the mix: its share of the week, largest first.
struct MixItem {
    QString key, label;
    QColor color;
    qint64 value = 0;
    int percent = 0;
};
// Activities above zero, largest first; empty when none is above zero.
QList<MixItem> activityMix(const QHash<QString, qint64>& mix);
QString activityLabel(const QString& key);
QColor activityColor(const QString& key);

enum class Rating { struggled, okay, good, confident, other };
Rating ratingOf(const QString& rating);

}  // namespace lite_weekly
