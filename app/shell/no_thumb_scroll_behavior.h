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
//   gives it. The style sheet gives no row a sideways bar, so Shift and the row's own arrows
//   are its ways along for an ordinary mouse.
// - A drop-down or a spin box without the keys' focus leaves the turn to the page around it:
//   the page scrolls under the pointer and the value stays. Clicked or reached by Tab, the
//   control takes the wheel as before; the wheel alone never gives it the focus.
class APP_EXPORT NoThumbScrollBehavior : public QObject {
    Q_OBJECT
public:
    // Installs the behaviour on the application (once; later calls do nothing).
    static void install();

    // Moves `area` sideways for an upright turn with Shift when it cannot scroll up or down;
    // false when the turn is left to the area (no Shift, it scrolls upright, or not at all
    // sideways) or, at the strip's end in the turn's direction, to the page around it.
    static bool scrollSideways(QAbstractScrollArea* area, const QWheelEvent* wheel);

    // Whether a wheel turn over `control` goes on to the page: a drop-down or spin box without
    // the focus.
    static bool leavesWheelToPage(const QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
