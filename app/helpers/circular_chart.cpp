/*
 * Works out the geometry of ring charts and the steps between two charts; it draws nothing.
 * Entries become rings through one of two layouts, which differ only in how they place radii and
 * widths, and both hand each ring's values to the same code that turns them into angles. Ranks
 * number the stacks and segments by key, with the position in the list as the fallback. The tweens
 * hold their end points and return a new value for each t.
 */
#include "app/helpers/circular_chart.h"

#include <algorithm>

#include <cmath>

namespace {

double lerpValue(double a, double b, double t) { return a + (b - a) * t; }

// Each channel, alpha included, moves on its own in a straight line. The result is not clamped, so
// t should stay within 0 to 1: an alpha outside that range gives an invalid colour.
QColor lerpColor(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(float(lerpValue(a.redF(), b.redF(), t)), float(lerpValue(a.greenF(), b.greenF(), t)),
                            float(lerpValue(a.blueF(), b.blueF(), t)), float(lerpValue(a.alphaF(), b.alphaF(), t)));
}

}  // namespace

QString CircularSegmentEntry::toString() const {
    return rankKey.value_or(QStringLiteral("null")) + QStringLiteral(": ") + QString::number(value) + QLatin1Char(' ') +
           color.name(QColor::HexArgb);
}

// For example, a real key with the text "absent" is stored as "k:absent" and does not meet the
// slot of a missing key.
QString ChartRankMap::slot(const std::optional<QString>& key) {
    // A prefix keeps an absent key apart from every real one (the empty text included).
    return key ? QStringLiteral("k:") + *key : QStringLiteral("absent");
}

void ChartRankMap::assign(const std::optional<QString>& key) {
    const QString s = slot(key);
    // The current size is the next free rank, so ranks run from 0 without gaps. A repeated key
    // keeps its first rank: a, b, a gives a = 0 and b = 1.
    if (!ranks_.contains(s)) ranks_.insert(s, int(ranks_.size()));
}

std::optional<int> ChartRankMap::rank(const std::optional<QString>& key) const {
    const auto it = ranks_.constFind(slot(key));
    if (it == ranks_.constEnd()) return std::nullopt;
    return *it;
}

// Each sweep is the running total up to and including its entry, not the entry's own share. Values
// 1, 1 and 2 give 90, 180 and 360 degrees, stored in reverse as 360, 180, 90. Drawn in list order
// from the common start angle, each shorter arc covers the beginning of the longer one before it,
// leaving just the shares visible.
CircularChartStack CircularChartStack::fromData(int rank, const QList<CircularSegmentEntry>& entries,
                                                 const ChartRankMap& segmentRanks, double radius, double width) {
    double sum = 0;
    for (const CircularSegmentEntry& e : entries) sum += e.value;
    // Without a usable sum there are no shares: every sweep stays 0 and the ring draws nothing.
    const bool drawable = sum != 0 && std::isfinite(sum);
    CircularChartStack stack{rank, radius, width, -90, {}};
    double sweep = 0;
    for (qsizetype k = 0; k < entries.size(); ++k) {
        const CircularSegmentEntry& e = entries[k];
        if (drawable) sweep += e.value / sum * 360.0;
        stack.segments.prepend(
            CircularChartSegment{segmentRanks.rank(e.rankKey).value_or(int(k)), sweep, e.color});
    }
    return stack;
}

// Only the width of the size counts. With width 200, two stacks and no given hole, the hole is 200
// / 4 = 50, the distance (100 - 50) / 4 = 12.5, the radii 62.5 and 75 and the ring width 9.375;
// the remaining quarter of the distance is the gap. The added 2 also keeps the divisor above zero
// for empty data.
CircularChart CircularChart::fromData(CircularChartType type, const QList<CircularStackEntry>& data,
                                      const ChartRankMap& segmentRanks, std::optional<double> holeRadius,
                                      const QSizeF& size, const ChartRankMap& stackRanks) {
    const double n = double(data.size());
    const double w = size.width();
    const double hole = holeRadius.value_or(w / (n + 2));
    const double distance = (w / 2 - hole) / (n + 2);
    const double ringWidth = 0.75 * distance;
    CircularChart chart{{}, type, SegmentEdgeStyle::flat};
    for (qsizetype i = 0; i < data.size(); ++i) {
        const int rank = stackRanks.rank(data[i].rankKey).value_or(int(i));
        chart.stacks.append(CircularChartStack::fromData(rank, data[i].entries, segmentRanks,
                                                         hole + distance + double(i) * distance, ringWidth));
    }
    return chart;
}

// The band is given in fractions of half the shorter side, and its rings touch. With 200 x 100, a
// band from 0.5 to 0.9 and two stacks, the band starts at 25, each ring is 10 wide and the radii
// are 30 and 40.
CircularChart CircularChart::inBand(CircularChartType type, const QList<CircularStackEntry>& data,
                                    const ChartRankMap& segmentRanks, CircularBand band, const QSizeF& size,
                                    const ChartRankMap& stackRanks) {
    const double area = std::min(size.width(), size.height()) / 2;
    const double inner = band.inner * area;
    // Empty data would divide by zero, so the width is set to 0 and the chart has no rings.
    const double ringWidth = data.isEmpty() ? 0 : (band.outer - band.inner) * area / double(data.size());
    CircularChart chart{{}, type, SegmentEdgeStyle::flat};
    for (qsizetype i = 0; i < data.size(); ++i) {
        const int rank = stackRanks.rank(data[i].rankKey).value_or(int(i));
        // A ring is stroked along its middle circle.
        chart.stacks.append(CircularChartStack::fromData(rank, data[i].entries, segmentRanks,
                                                         inner + (double(i) + 0.5) * ringWidth, ringWidth));
    }
    return chart;
}

CircularChartSegment CircularChartSegmentTween::lerp(double t) const {
    return {begin_.rank, lerpValue(begin_.sweepAngle, end_.sweepAngle, t), lerpColor(begin_.color, end_.color, t)};
}

// The parameters have been moved from by the time the segments are set up, so those read the
// members. This needs begin_ and end_ declared before segments_, as members are initialised in
// declaration order.
CircularChartStackTween::CircularChartStackTween(CircularChartStack begin, CircularChartStack end)
    : begin_(std::move(begin)), end_(std::move(end)), segments_(begin_.segments, end_.segments) {}

CircularChartStack CircularChartStackTween::lerp(double t) const {
    return {begin_.rank, lerpValue(begin_.radius, end_.radius, t), lerpValue(begin_.width, end_.width, t),
            lerpValue(begin_.startAngle, end_.startAngle, t), segments_.lerp(t)};
}

CircularChartTween::CircularChartTween(CircularChart begin, CircularChart end)
    : begin_(std::move(begin)), stacks_(begin_.stacks, end.stacks) {}

CircularChart CircularChartTween::lerp(double t) const {
    // The type comes from the starting chart for every t, even at 1; only the stacks move towards
    // the end chart.
    return {stacks_.lerp(t), begin_.chartType, SegmentEdgeStyle::flat};
}
