#include "app/modules/shared_attempt/store/zoom_transform.h"

#include <algorithm>
#include <cmath>

namespace zoom_transform {

double maxScale(const QTransform& t) {
    const double sx = std::hypot(t.m11(), t.m12());
    const double sy = std::hypot(t.m21(), t.m22());
    return std::max(sx, sy);
}

QTransform doubleTap(const QTransform& t, std::optional<QPointF> tap) {
    if (maxScale(t) > kZoomedAbove) return QTransform();
    // Translating by −1.5·p and scaling by 2.5 maps p onto itself: 2.5·p − 1.5·p = p.
    if (tap) return QTransform(kDoubleTapScale, 0, 0, kDoubleTapScale, -1.5 * tap->x(), -1.5 * tap->y());
    return QTransform::fromScale(kDoubleTapScale, kDoubleTapScale);
}

QTransform zoomBy(const QTransform& t, double factor, QPointF focus) {
    const double now = maxScale(t);
    const double target = std::clamp(now * factor, kMinScale, kMaxScale);
    if (target == kMinScale) return QTransform();  // all the way out: nothing left to pan
    const double f = target / now;
    // Scale about the focus: the point under it stays under it.
    return t * QTransform(f, 0, 0, f, focus.x() * (1 - f), focus.y() * (1 - f));
}

QTransform panBy(const QTransform& t, QPointF delta) { return t * QTransform::fromTranslate(delta.x(), delta.y()); }

}  // namespace zoom_transform
