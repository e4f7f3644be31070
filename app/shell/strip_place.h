#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QRect>

// Where a strip laid over a page stands: the first row, from the page's top edge down, with a
// stretch of the page's width that holds nothing the student reads or uses (the middle of a top
// bar between its title and its actions, else the first clear row under the bar). Laid over
// the page rather than given room of its own, the strip never moves the page as it comes and
// goes; kept off what the page shows, it never hides a clock or a button either.
struct APP_EXPORT StripPlace {
    // What the strip is given: the width of the page it stands over, the row it starts from and
    // how far below that it may go, the width its text wants, the narrowest it shows its whole
    // text at and the narrowest it may be at all (its text cut), its height at those widths, and
    // the rectangles it must leave uncovered (page coordinates).
    struct Ask {
        int areaWidth = 0;
        int top = 0;
        int depth = 0;
        int wanted = 0;
        int whole = 0;
        int narrowest = 0;
        int height = 0;
        QList<QRect> taken;
    };
    // The strip's rectangle: the widest free stretch of the first row that has room for the whole
    // text, the strip kept to the page's middle when the stretch reaches it. With no such row
    // within reach, the first row with room for the strip at its narrowest, as wide as it lets
    // the strip be towards the whole text, its text cut: covering the page would be worse. With no free row at all, the middle of the starting row.
    static QRect find(const Ask& ask);
    // What the strip keeps between itself and what it stands beside.
    static constexpr int kClearance = 8;
};
