/*
 * Reduces day records and hotspots to plain numbers for drawing. The output of series is the input
 * to footer and points, which rely on its oldest-first order; barFractions stands apart and shares
 * only the scale cap.
 */
#include "app/modules/error_book/store/error_trend.h"

#include <algorithm>

namespace error_trend {

namespace {
constexpr qint64 kTrendMaxScale = 1LL << 30;
}

QList<qint64> series(QList<HeatmapDay> days) {
    // Sorting has to come before the cut, so that the 30 kept are the latest; records of the same
    // day keep their given order.
    std::stable_sort(days.begin(), days.end(), [](const HeatmapDay& a, const HeatmapDay& b) { return a.day < b.day; });
    if (days.size() > 30) days = days.mid(days.size() - 30);
    QList<qint64> out;
    for (const HeatmapDay& d : days) out << d.created;
    return out;
}

QString footer(const QList<qint64>& s) {
    const qint64 n = s.isEmpty() ? 0 : s.last();
    if (n == 0) return QStringLiteral("No new errors today. Keep it up.");
    return QStringLiteral("%1 new error%2 today.").arg(n).arg(n == 1 ? QString() : QStringLiteral("s"));
}

QList<QPointF> points(const QList<qint64>& s, double width, double height) {
    QList<QPointF> out;
    if (s.isEmpty()) return out;
    // The floor of 1 avoids dividing by zero and leaves an all-zero series on the bottom edge.
    // With {0, 2, 4} in a 100 × 40 box the points are (0,40), (50,20) and (100,0).
    const qint64 m = std::clamp<qint64>(*std::max_element(s.cbegin(), s.cend()), 1, kTrendMaxScale);
    const double step = s.size() == 1 ? width : width / double(s.size() - 1);
    for (int i = 0; i < s.size(); ++i) out << QPointF(i * step, height - double(std::max<qint64>(0, s.at(i))) / double(m) * height);
    return out;
}

QList<double> barFractions(const QList<TopicHotspot>& hotspots) {
    qint64 m = 0;
    for (const TopicHotspot& h : hotspots) m = std::max(m, h.count);
    m = std::clamp<qint64>(m, 1, kTrendMaxScale);
    QList<double> out;
    for (const TopicHotspot& h : hotspots) out << std::clamp(double(h.count) / double(m), 0.0, 1.0);
    return out;
}

}  // namespace error_trend
