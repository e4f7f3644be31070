#pragma once
#include "app/core/app_export.h"

class QAbstractScrollArea;
class QObject;
class QPalette;

// The app's scroll bars, drawn in the kit's style (a thin rounded thumb in the strong border
// colour on a clear track). A page or list whose content runs past its bottom shows its vertical
// bar, so a desktop user sees there is more below; sideways strips scroll without one. A list
// that must show how much of it is left keeps its bar at all times.
class APP_EXPORT KitScrollBars {
public:
    // The style-sheet property that keeps an area's bars ("visible").
    static constexpr const char* kProperty = "kitScrollBars";

    // Shows `area`'s vertical bar at all times, its track even when everything fits.
    static void keepVisible(QAbstractScrollArea* area);
    // Shows `area`'s vertical bar while its content overflows, in the kit's style wherever the
    // area lies (a page drawn without the app's style sheet, a sheet beside the app's root).
    static void showWhenNeeded(QAbstractScrollArea* area);
    // Shows `area`'s sideways bar, thin and in the kit's style, while its row runs past its right
    // edge: a strip whose last items lie out of sight says that it scrolls. The bar takes
    // `kSidewaysBar` under the row, which the caller leaves free.
    static constexpr int kSidewaysBar = 6;
    static void showSidewaysWhenNeeded(QAbstractScrollArea* area);
    // Whether `area` keeps its bars.
    static bool keepsVisible(const QAbstractScrollArea* area);
    // Gives `palette` the theme's colours in the roles the platform style draws a bar from (its
    // groove, handle and edges), for the bars of pages no style sheet reaches: a sideways row
    // on a dark page would otherwise show the style's light grey bar.
    static void applyTokens(QPalette& palette, const QObject* context);
};
