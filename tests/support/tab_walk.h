#pragma once
// Walks a window with the Tab key the way a keyboard user does, for tests of the reading order:
// what each press lands on, whether Shift+Tab retraces it, and whether every stop is a control.
#include <QList>
#include <QString>

class QWidget;

namespace testing_support {

// The widgets the focus lands on after each of `presses` Tab presses (or Shift+Tab presses when
// `forward` is false), starting from the focus where it is now. A press that leaves the focus
// nowhere ends the walk early.
QList<QWidget*> tabWalk(int presses, bool forward = true);

// Starts at `start`, presses Tab `presses` times, then Shift+Tab as many times: empty when the way
// back passes the same stops in reverse, else a line naming the first stop where it parts.
QString tabRetraceFault(QWidget* start, int presses);

// Whether `widget` is a control a keyboard user can act on and see focused: a button (the kit's
// Tappable controls among them), a text field, a list, a box, a slider. A bare widget or a
// scroll area with nothing to act on is not: it draws no ring and Enter does nothing on it.
bool isControl(const QWidget* widget);

// A name for a failure message: the object name, else the accessible name, else the class.
QString describe(const QWidget* widget);

}  // namespace testing_support
