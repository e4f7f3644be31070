#pragma once
#include <QPointF>
#include <QTransform>
#include <optional>

// The full-screen image viewer's pan and zoom as one transform: pinch (wheel) zoom within 1 … 6,
// free panning, and the double tap that zooms to 2.5 at the tapped point or back out.
namespace zoom_transform {

constexpr double kMinScale = 1.0;
constexpr double kMaxScale = 6.0;
constexpr double kDoubleTapScale = 2.5;
constexpr double kZoomedAbove = 1.05;

// The largest scale along any axis of `t`.
double maxScale(const QTransform& t);
// After a double tap: out to identity when zoomed past 1.05; else 2.5 times, keeping the tapped
// point (view coordinates) where it was; 2.5 about the origin when no point is known.
QTransform doubleTap(const QTransform& t, std::optional<QPointF> tap);
// Zooms by `factor` about `focus` (view coordinates), the scale kept within 1 … 6.
QTransform zoomBy(const QTransform& t, double factor, QPointF focus);
// Moves by `delta` (view coordinates).
QTransform panBy(const QTransform& t, QPointF delta);

}  // namespace zoom_transform
