/*
 * Turns the width of a view into size classes and the layout numbers that depend on them. Nothing
 * is stored, so callers must ask again after a resize.
 */
#include "app/helpers/responsive_helper.h"

#include <QVariant>
#include <limits>

#include "app/helpers/theme_context.h"

namespace {
double widthOf(const QObject* context) { return theme_context::viewWidth(context); }
}  // namespace

bool ResponsiveHelper::isDesktop(const QObject* context) { return widthOf(context) >= 1024; }

bool ResponsiveHelper::isTab(const QObject* context) {
    // Measured once, so both bounds test the same width; 1023.5 is still a tablet.
    const double w = widthOf(context);
    return w >= 600 && w < 1024;
}

bool ResponsiveHelper::isCompactNarrow(const QObject* context) { return widthOf(context) < 360; }

double ResponsiveHelper::contentMaxWidth(const QObject* context) {
    if (isDesktop(context)) return 1100;
    if (isTab(context)) return 720;
    return std::numeric_limits<double>::infinity();
}

// Tested from the widest class down; the last value serves widths from 360 to below 600.
double ResponsiveHelper::horizontalPadding(const QObject* context) {
    if (isDesktop(context)) return 20;
    if (isTab(context)) return 14;
    if (isCompactNarrow(context)) return 8;
    return 12;
}

QMargins safeBottomInset(const QObject* context, const QMargins& insets) {
    const QObject* top = theme_context::topOf(context);
    // A view without the property reads as 0, which leaves `insets` unchanged.
    const int bottom = top ? top->property("bottomSystemInset").toInt() : 0;
    if (bottom <= 0) return insets;
    return insets + QMargins(0, 0, 0, bottom);
}
