/*
 * Marks bars with a dynamic property and, on request, searches a window's widgets at any depth for
 * visible marked ones, so no list of bars has to be kept.
 */
#include "app/widgets/toast_floor.h"

#include <QWidget>
#include <algorithm>

namespace {
constexpr const char* kKeepsToastsAbove = "keepsToastsAbove";
}  // namespace

void ToastFloor::keepToastsAbove(QWidget* bar) {
    if (bar) bar->setProperty(kKeepsToastsAbove, true);
}

double ToastFloor::liftFor(const QWidget* window, const QRectF& box) {
    if (!window) return 0;
    double lift = 0;
    for (const QWidget* bar : window->findChildren<QWidget*>()) {
        if (!bar->property(kKeepsToastsAbove).toBool() || !bar->isVisible()) continue;
        const QRectF at(bar->mapTo(window, QPoint()), bar->size());
        if (box.right() <= at.left() || box.left() >= at.right()) continue;
        // A box ending at 700 over a bar starting at 660 needs 40 plus kGap; a negative result
        // loses to 0.
        lift = std::max(lift, box.bottom() - (at.top() - kGap));
    }
    return lift;
}
