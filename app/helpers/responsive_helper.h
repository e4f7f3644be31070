#pragma once
#include "app/core/app_export.h"
#include <QMargins>
#include <QObject>

// Layout breakpoints by the logical width of the view that holds the context.
class APP_EXPORT ResponsiveHelper {
public:
    static bool isDesktop(const QObject* context);        // 1024 or more
    static bool isTab(const QObject* context);            // 600 to below 1024
    static bool isCompactNarrow(const QObject* context);  // below 360
    // 1100 on desktop, 720 on a tablet width, unbounded (infinity) otherwise.
    static double contentMaxWidth(const QObject* context);
    static double horizontalPadding(const QObject* context);
};

// `insets` with the view's bottom system inset added when there is one (a strip covered by
// system bars); desktop windows have none unless the view marks one ("bottomSystemInset").
APP_EXPORT QMargins safeBottomInset(const QObject* context, const QMargins& insets);
