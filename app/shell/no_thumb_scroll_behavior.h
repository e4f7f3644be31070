#pragma once
#include "app/core/app_export.h"
#include <QObject>

class QAbstractScrollArea;
class QWheelEvent;

// The app's scroll behaviour: no sideways scroll bars (the style sheet gives them no room), so
// every strip must be reachable without a thumb. A sideways strip cannot move with an
// ordinary mouse wheel, which turns only up and down: over an area that scrolls sideways only,
// the wheel's turn scrolls it sideways. Installed once on the application.
class APP_EXPORT NoThumbScrollBehavior : public QObject {
    Q_OBJECT
public:
    // The property of an area that shows its own controls for moving sideways (true): there the
    // upright wheel goes on to the page around it and only Shift turns it sideways.
    static constexpr const char* kUprightWheelToPage = "uprightWheelToPage";

    // Installs the behaviour on the application (once; later calls do nothing).
    static void install();

    // Moves `area` sideways for an upright wheel turn when it cannot scroll up or down; false
    // when the turn is left to the area (it scrolls upright, or not at all sideways) or, at the
    // strip's end in the turn's direction, to the page around it.
    static bool scrollSideways(QAbstractScrollArea* area, const QWheelEvent* wheel);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
