#pragma once
#include "app/core/app_export.h"
#include <QList>

class QWidget;

// Tab and Shift+Tab inside a page in reading order: top to bottom, and left to right along a
// row, whatever order its parts were made in. A page whose cards fill in after it is shown
// (their views come with their modules, or with their data) would otherwise find their
// controls at the end of the window's Tab chain, after the bottom bar.
class APP_EXPORT ReadingOrderTab {
public:
    // Moves the focus to the next (or previous) stop of `root` from the focused control inside
    // it, and from its last (or first) stop on to the window's next stop outside it; false when
    // the focus is not on one of its stops (the window's own order takes over there).
    static bool move(QWidget* root, bool next);
    // The same along `stops`, the page's stops as it puts them: the reading order with a part
    // that floats over the page (a copy of its tabs held at the top) placed where it stands for.
    static bool move(QWidget* root, const QList<QWidget*>& stops, bool next);
    // The stops of `root` (its controls that Tab stops on) in reading order.
    static QList<QWidget*> stops(QWidget* root);
    // The first (or last) stop of `root` in reading order; null when it has none.
    static QWidget* edgeStop(QWidget* root, bool first);
};
