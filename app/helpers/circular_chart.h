#pragma once
#include "app/core/app_export.h"
#include <QColor>
#include <QList>
#include <QMap>
#include <QSizeF>
#include <QString>
#include <optional>

// The data model of the animated circular chart: concentric rings (radial) or wedges (pie),
// each split into coloured segments by value, and the tweens that move from one chart to
// another (rings and segments matched by rank, newcomers growing from nothing).

enum class CircularChartType { Radial, Pie };
// Segment ends are cut square (the only style).
enum class SegmentEdgeStyle { flat };

// One segment as the caller gives it: its share (any unit), colour and an optional key that
// identifies it across data sets.
struct APP_EXPORT CircularSegmentEntry {
    double value = 0;
    QColor color;
    std::optional<QString> rankKey;
    // "<key>: <value> <colour>".
    QString toString() const;
};

// One ring as the caller gives it: its segments in drawing order and an optional key.
struct APP_EXPORT CircularStackEntry {
    QList<CircularSegmentEntry> entries;
    std::optional<QString> rankKey;
};

// Rank by key in first-seen order (0, 1, 2 …); an absent key is one key of its own.
class APP_EXPORT ChartRankMap {
public:
    bool contains(const std::optional<QString>& key) const { return ranks_.contains(slot(key)); }
    // Gives the key the next rank when it has none yet.
    void assign(const std::optional<QString>& key);
    std::optional<int> rank(const std::optional<QString>& key) const;
    int size() const { return int(ranks_.size()); }

private:
    static QString slot(const std::optional<QString>& key);
    QMap<QString, int> ranks_;
};

struct APP_EXPORT CircularChartSegment {
    int rank = 0;
    // Cumulative sweep in degrees from the ring's start angle to the segment's end.
    double sweepAngle = 0;
    QColor color;

    CircularChartSegment empty() const { return {rank, 0, color}; }
    bool operator<(const CircularChartSegment& o) const { return rank < o.rank; }
};

struct APP_EXPORT CircularChartStack {
    int rank = 0;
    double radius = 0;
    double width = 0;
    double startAngle = -90;
    // Last entry first, so the longest arc is drawn first and the shorter ones over it.
    QList<CircularChartSegment> segments;

    // Sweeps relative to the ring's sum; a ring whose values sum to zero (or to nothing
    // finite) gets zero sweeps and shows nothing.
    static CircularChartStack fromData(int rank, const QList<CircularSegmentEntry>& entries,
                                       const ChartRankMap& segmentRanks, double radius, double width);
    CircularChartStack empty() const { return {rank, radius, 0, startAngle, {}}; }
    bool operator<(const CircularChartStack& o) const { return rank < o.rank; }
};

// A doughnut's ring band as fractions of the chart area's radius (half its shorter side): the
// rings fill the band from `inner` to `outer`, so the hole and the margin follow the box.
struct APP_EXPORT CircularBand {
    double outer = 1;
    double inner = 0;
};

struct APP_EXPORT CircularChart {
    QList<CircularChartStack> stacks;
    CircularChartType chartType = CircularChartType::Radial;
    SegmentEdgeStyle edgeStyle = SegmentEdgeStyle::flat;

    // Rings from the box width W: hole h (given or W / (n + 2)), ring distance
    // d = (W / 2 − h) / (n + 2), ring i at radius h + d + i·d, width 0.75·d.
    static CircularChart fromData(CircularChartType type, const QList<CircularStackEntry>& data,
                                  const ChartRankMap& segmentRanks, std::optional<double> holeRadius,
                                  const QSizeF& size, const ChartRankMap& stackRanks);
    // Rings sharing `band` evenly, the first innermost, with no gap between them.
    static CircularChart inBand(CircularChartType type, const QList<CircularStackEntry>& data,
                                const ChartRankMap& segmentRanks, CircularBand band, const QSizeF& size,
                                const ChartRankMap& stackRanks);
    static CircularChart empty(CircularChartType type) { return {{}, type, SegmentEdgeStyle::flat}; }
};

class APP_EXPORT CircularChartSegmentTween {
public:
    CircularChartSegmentTween(CircularChartSegment begin, CircularChartSegment end)
        : begin_(std::move(begin)), end_(std::move(end)) {}
    CircularChartSegment lerp(double t) const;

private:
    CircularChartSegment begin_, end_;
};

// Tweens two rank-ordered lists: an element only in the begin list vanishes into its empty
// element, one only in the end list grows from its empty element, equal ranks tween.
template <typename T, typename Tween>
class MergeTween {
public:
    MergeTween(const QList<T>& begin, const QList<T>& end) {
        qsizetype b = 0, e = 0;
        while (b < begin.size() || e < end.size()) {
            if (b < begin.size() && (e >= end.size() || begin[b] < end[e])) {
                tweens_.append(Tween(begin[b], begin[b].empty()));
                ++b;
            } else if (e < end.size() && (b >= begin.size() || end[e] < begin[b])) {
                tweens_.append(Tween(end[e].empty(), end[e]));
                ++e;
            } else {
                tweens_.append(Tween(begin[b], end[e]));
                ++b;
                ++e;
            }
        }
    }
    QList<T> lerp(double t) const {
        QList<T> out;
        out.reserve(tweens_.size());
        for (const Tween& tw : tweens_) out.append(tw.lerp(t));
        return out;
    }

private:
    QList<Tween> tweens_;
};

class APP_EXPORT CircularChartStackTween {
public:
    CircularChartStackTween(CircularChartStack begin, CircularChartStack end);
    CircularChartStack lerp(double t) const;

private:
    CircularChartStack begin_, end_;
    MergeTween<CircularChartSegment, CircularChartSegmentTween> segments_;
};

class APP_EXPORT CircularChartTween {
public:
    CircularChartTween(CircularChart begin, CircularChart end);
    CircularChart lerp(double t) const;

private:
    CircularChart begin_;
    MergeTween<CircularChartStack, CircularChartStackTween> stacks_;
};
