#pragma once
#include "app/core/app_export.h"
#include <QMargins>

class QScrollArea;
class QVBoxLayout;
class QWidget;

// The scrolling body of a page: a frameless scroll area that grows its content to its width,
// never scrolls sideways, and lets the page's own background show behind the column laid out
// inside it. Page Down, Page Up, Home and End scroll it from anywhere on its page
// (PageScrollKeys). On a desktop-wide window wider than a content column may be
// (ResponsiveHelper::contentMaxWidth), the column keeps to that width inside the page's margins,
// centred; the room beside it is the page's background, and the wheel there still scrolls it.
struct APP_EXPORT PageScroll {
    QScrollArea* area = nullptr;
    QWidget* body = nullptr;
    QVBoxLayout* column = nullptr;

    static PageScroll make(QWidget* parent, const QMargins& margins, int spacing);
    // The same scrolling body around a column laid out already (its own layout and margins).
    static QScrollArea* around(QWidget* parent, QWidget* body);
    // A page that lays out its own width (the home's wider column, a pane of a split view) takes
    // the whole width of the area instead.
    static void keepOwnWidth(QScrollArea* area);
    // A page whose content grows and shrinks in place (a card that turns) keeps the vertical
    // bar's room at its right edge while the bar is away: its column neither widens nor moves
    // as the bar comes and goes.
    static void keepBarRoom(QScrollArea* area);
    // The widest a page's column (inside its margins) is for the window that holds `context`:
    // ResponsiveHelper::contentMaxWidth on a desktop-wide window, else no limit (QWIDGETSIZE_MAX).
    // A part of a page above or below its scroll (a search field) keeps to it too.
    static int columnMaxWidth(const QObject* context);
    // The side margin that keeps a bar's controls under or over the column of `columnMaxWidth`:
    // `least` while the bar is no wider than the column with it, else the room beside the column.
    static int columnSide(const QWidget* bar, int least);
    // The room kept beside the column at each side now (0 while the area is no wider than it).
    static int sideRoom(const QScrollArea* area);
    // Keeps `area` where it stands now through a rebuild of its content that starts now: while
    // the new content is laid out (its height gone for a moment, then back) the place is put
    // back as the height allows, for the next few turns of the event loop.
    static void holdPlace(QScrollArea* area);
};
