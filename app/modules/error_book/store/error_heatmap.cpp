/*
 * Indexes the day records by their date text, then walks the days from oldest to newest and looks
 * each one up.
 */
#include "app/modules/error_book/store/error_heatmap.h"

#include <QHash>

namespace error_heatmap {

QList<HeatmapCell> cells(const QList<HeatmapDay>& days, const QDateTime& now) {
    QHash<QString, HeatmapDay> byDay;
    // insert replaces an existing key, which is what lets a later record win.
    for (const HeatmapDay& d : days) byDay.insert(d.day, d);
    QList<HeatmapCell> out;
    const QDateTime local = now.toLocalTime();
    for (int n = kDays - 1; n >= 0; --n) {
        // The text must match HeatmapDay's day exactly, so the format and the local-time date both
        // matter; n runs from 41 down to 0, today.
        const QString key = local.addMSecs(-qint64(n) * 86'400'000).date().toString(QStringLiteral("yyyy-MM-dd"));
        const auto it = byDay.constFind(key);
        if (it == byDay.constEnd()) out << HeatmapCell::none;
        else if (it->created >= 1 && it->graduated >= 1) out << HeatmapCell::both;
        else if (it->created >= 1) out << HeatmapCell::created;
        else out << HeatmapCell::graduated;
    }
    return out;
}

}  // namespace error_heatmap
