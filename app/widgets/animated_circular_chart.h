#pragma once
#include "app/core/app_export.h"
#include <QWidget>
#include <memory>
#include <optional>

#include "app/helpers/circular_chart.h"

class QPainter;
class QVariantAnimation;

// Paints one frame of a circular chart: every ring's segments in stored order as arcs on the
// circle of the ring's radius around the centre (filled wedges for a pie), from the start angle
// clockwise. A segment without sweep paints nothing.
class APP_EXPORT AnimatedCircularChartPainter {
public:
    static void paint(QPainter& painter, const QSizeF& size, const CircularChart& chart);
};

// The animated circular chart of the report screens: rings (or a pie) that grow from nothing
// to their data over 300 ms, linearly, when the chart is first shown. The data are read once,
// at construction; there is no way to feed new data afterwards.
class APP_EXPORT AnimatedCircularChart : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDurationMs = 300;

    AnimatedCircularChart(QSizeF size, QList<CircularStackEntry> data, CircularChartType type,
                          std::optional<double> holeRadius = std::nullopt, QWidget* parent = nullptr);
    // Radial rings filling `band` of the chart area instead of the rings laid out from a hole.
    AnimatedCircularChart(QSizeF size, QList<CircularStackEntry> data, CircularBand band, QWidget* parent = nullptr);
    ~AnimatedCircularChart() override;

    // The chart drawn at animation value t (0…1).
    CircularChart chartAt(double t) const;
    // The chart drawn now.
    CircularChart currentChart() const;
    // The chart at the end of the animation.
    const CircularChart& target() const { return target_; }
    QVariantAnimation* animation() const { return animation_; }
    const ChartRankMap& stackRanks() const { return stackRanks_; }
    const ChartRankMap& segmentRanks() const { return segmentRanks_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void assignRanks(const QList<CircularStackEntry>& data);
    void startWith(CircularChart target);

    QSizeF size_;
    ChartRankMap stackRanks_;
    ChartRankMap segmentRanks_;
    CircularChart target_;
    std::unique_ptr<CircularChartTween> tween_;
    QVariantAnimation* animation_;
    bool started_ = false;
};
