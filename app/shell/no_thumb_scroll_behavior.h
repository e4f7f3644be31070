#pragma once
#include "app/core/app_export.h"
#include <QObject>

class QAbstractScrollArea;
class QWheelEvent;
class QWidget;

// The app's wheel habits, those of any desktop program, installed once on the application:
// - An upright wheel turn scrolls the page under the pointer, also over a row that scrolls only
//   sideways (a page turned down never stops to wind a row of cards along); Shift turns it
//   sideways there, and a sideways wheel (or a touchpad's sideways swipe) moves the row as Qt
//   gives it. A row the wheel has no page to scroll behind (none around it moves up or down)
//   takes the upright turn along, and so does a control's own strip that a student scrolls to
//   pick from (a question palette, marked with `kTakesUprightWheel`), wherever it lies: the
//   wheel is the ordinary mouse's way to the items beyond its edge. At its end in the turn's
//   direction a row leaves the turn to the page around it.
// - A drop-down or a spin box on a page that scrolls leaves the turn to the page, focused or
//   not: the page scrolls under the pointer and the value stays (a state picked, then scrolled
//   past, stays picked). Where nothing scrolls, a control the keys reached (Tab, Backtab) takes
//   the turn; one only clicked leaves it. The wheel alone never gives it the focus.
class APP_EXPORT NoThumbScrollBehavior : public QObject {
    Q_OBJECT
public:
    // The property a strip sets (true) to take the upright wheel along even on a page that
    // scrolls: it is a control picked from, not a row of the page's cards.
    static constexpr const char* kTakesUprightWheel = "takesUprightWheel";

    // Installs the behaviour on the application (once; later calls do nothing).
    static void install();

    // Moves `area` sideways for an upright turn when it cannot scroll up or down and the turn is
    // its own (Shift, the strip takes the upright wheel, or no page behind it scrolls upright);
    // false when the turn is left to the area (it scrolls upright, or not at all sideways) or
    // to the page around it (the turn is the page's, or the strip is at its end that way).
    static bool scrollSideways(QAbstractScrollArea* area, const QWheelEvent* wheel);

    // Whether a wheel turn over `control` goes on to the page: a drop-down or spin box on a page
    // that scrolls, or elsewhere without a focus reached by the keys.
    static bool leavesWheelToPage(const QWidget* control);

private:
    // Whether an upright turn over the sideways strip `area` is the strip's own to move along.
    static bool takesUprightTurn(const QAbstractScrollArea* area, const QWheelEvent* wheel);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
