#pragma once
#include "app/core/app_export.h"
#include <QRectF>

#include "app/helpers/spacing.h"

class QWidget;

// A toast is placed for the whole window, past every screen's own layout, so a bar that stays at
// the bottom of a screen (the dashboard's floating tab bar) would lie under it. Such a bar says so
// here once, and every toast over its window rises above it while it is on screen.
class APP_EXPORT ToastFloor {
public:
    // The clear band between a toast and the bar under it (the toast's shadow falls in it).
    static constexpr int kGap = Space::s8;

    // From now on, while `bar` is visible, toasts over its window stand above it.
    static void keepToastsAbove(QWidget* bar);
    // How far `box` (in `window`'s coordinates) has to move up to clear, by the band, every
    // visible bar of `window` that it shares columns with; 0 when it meets none.
    static double liftFor(const QWidget* window, const QRectF& box);
};
