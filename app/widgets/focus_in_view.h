#pragma once
#include "app/core/app_export.h"
#include <Qt>

class QPoint;
class QScrollArea;
class QWidget;

// The control that holds the keys, kept where the student sees it on a page that scrolls up and
// down: never under what floats over the page (a scope bar, the Ask button), and back in view
// when the page's own layout moves it away. The student's scrolling (the wheel, the bar, the
// page keys) has its way: a control it takes out of view stays out of it.
class APP_EXPORT FocusInView {
public:
    // Tab or Backtab gave `control` the keys: every page holding it shows it, the innermost
    // first, clear of what floats over the page; once more after the scroll Qt itself makes in
    // the area the keys moved within. `fromShown`: the keys came from a control still on screen
    // (a Tab press), not handed on from one that went; only then does a sideways rail show it.
    static void reveal(QWidget* control, bool fromShown = false);
    // `part` (a row of cards with its arrows) is shown whole, when it fits the page's view,
    // whenever a control inside it gets the keys by Tab: the control alone may sit halfway
    // down it. A sideways rail is such a part without asking.
    static void showWholeWhenFocused(QWidget* part);
    // A page key moved `area`: `control`, when it holds the keys there and meets the view, comes
    // clear of what floats over the page.
    static void keepClearAfterPageKey(QScrollArea* area, QWidget* control);
    // Enter, Return or Space reached `control` while a page holding it has it wholly out of view
    // (the page keys took it there): the page shows it before it answers, so what the press opens
    // or changes is seen where it happens.
    static void showBeforePress(QWidget* control);
    // `moved` (the control holding the keys, or a part of the page around it) was laid out
    // elsewhere, from `oldPos`: when that took the control out of a page view it lay wholly in,
    // the page shows it again once the layout is through.
    static void followMove(QWidget* moved, const QPoint& oldPos);
    // `going` is being hidden with the keys inside it, on a page that stays (a card folded or
    // closed by its own button): the keys go to what took its place in the part around it that
    // stays, else to the page's control that now stands where it stood (or the last before it),
    // rather than down the window's chain (which may reach a bar at the window's foot and scroll
    // the page away to it).
    static void keepNearWhenHidden(QWidget* going, bool ring);
    // A page that opens hands `control` the keys (its first control, so that the first Enter
    // acts on the page): the page stays at its top however far down the control lies, and
    // however its content lays it out meanwhile. The student's own move of the keys (Tab, a
    // click) or a press on it shows it as ever.
    static void handWithoutScrolling(QWidget* control, Qt::FocusReason reason);
    // The keys went to `now`: a control they were handed to at a page's opening no longer has them.
    static void keysMovedTo(const QWidget* now);
};
