#pragma once
#include "app/core/app_export.h"
#include <QObject>

class QKeyEvent;
class QScrollArea;
class QWidget;

// The keys that move through a page (Page Down, Page Up, Home or Ctrl+Home, End or Ctrl+End)
// scroll the page's own scroll area wherever the focus is: on a header button above it, on the
// page itself, or nowhere. A key that a control uses for itself (a text field's Home and End, a
// multi-line editor, a list or combo stepping through its items, a slider, an exam's own keys)
// is taken on its way up and never gets here: only a key that every control under the focus
// let pass reaches the window, and that key scrolls the nearest page. A sideways strip inside
// the page, which has nowhere to go up or down, lets the page keys pass on. A page covered by a
// sheet, a dialog or a tour's dim is not scrolled under it. The control that holds the keys
// stays where the key leaves it, out of view or in it; in view, never under a bar that floats
// over the page.
class APP_EXPORT PageScrollKeys : public QObject {
    Q_OBJECT
public:
    // Marks `area` as the scroll area of a page and makes sure the keys are watched.
    static void serve(QScrollArea* area);
    // The page scroll area the keys of `window` go to, with the focus on `focus` (or nowhere):
    // the one the focus is in, else the largest uncovered one of the nearest part of the window
    // around the focus that has one; null when none shows.
    static QScrollArea* targetFor(QWidget* window, QWidget* focus);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit PageScrollKeys(QObject* parent);
};
