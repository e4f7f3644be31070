#pragma once
#include "app/core/app_export.h"
#include <QBrush>
#include <algorithm>
#include <QGraphicsEffect>
#include <QWidget>

class QVariantAnimation;

// The shimmer of the loading placeholders: a horizontal gradient surface2 → surface3 → surface2
// that starts at alignment 2t − 1 and ends at 2t + 1 (−1 the left edge, 1 the right edge), with
// the end colours continuing outside that span. At t = 0 the bright band lies at the centre.
namespace shimmer {
APP_EXPORT QBrush brush(const QObject* context, double width, double t);
// A 1600 ms repeating 0 → 1 driver that runs while `owner` is visible and repaints it.
APP_EXPORT QVariantAnimation* makeDriver(QWidget* owner);
}  // namespace shimmer

// Draws its child only as a shape filled with the shimmer (the child's own colours never show).
class APP_EXPORT AppSkeleton : public QWidget {
    Q_OBJECT
public:
    explicit AppSkeleton(QWidget* child, QWidget* parent = nullptr);
    QWidget* child() const { return child_; }
    double phase() const;
    void setPhase(double t);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* child_;
    QVariantAnimation* ctrl_;
};

// A shimmering rounded bar of a given height and width (negative width: all the width offered).
class APP_EXPORT SkeletonLine : public QWidget {
    Q_OBJECT
public:
    static constexpr double kInfinite = -1;
    SkeletonLine(double height, double width, double radius, QWidget* parent = nullptr);
    double phase() const;
    void setPhase(double t);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    double height_, width_, radius_;
    QVariantAnimation* ctrl_;
};

// A shimmering circle (the avatar of a placeholder card).
class APP_EXPORT SkeletonCircle : public SkeletonLine {
    Q_OBJECT
public:
    explicit SkeletonCircle(double diameter, QWidget* parent = nullptr)
        : SkeletonLine(diameter, diameter, diameter / 2, parent) {}
};

// A shimmering placeholder block: a rectangle with corners of 12, or a circle.
class APP_EXPORT SkeletonBlock : public SkeletonLine {
    Q_OBJECT
public:
    enum class Shape { rectangle, circle };
    SkeletonBlock(double height, double width, Shape shape = Shape::rectangle, QWidget* parent = nullptr)
        : SkeletonLine(height, width, shape == Shape::circle ? std::min(height, width) / 2 : 12, parent) {}
};
