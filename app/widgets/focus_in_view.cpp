#include "app/widgets/focus_in_view.h"

#include <QApplication>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "app/widgets/floating_clearance.h"
#include "app/widgets/reading_order_tab.h"

namespace {

// The room kept between a control brought into view and the edge of the view.
constexpr int kEdgeRoom = 16;

// The control a page handed the keys to as it opened, while it still has them.
QPointer<QWidget>& handedAtOpen() {
    static QPointer<QWidget> control;
    return control;
}

// The scroll areas holding `control` in their content, the innermost first.
QList<QScrollArea*> areasHolding(QWidget* control) {
    QList<QScrollArea*> areas;
    for (QWidget* up = control->parentWidget(); up; up = up->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(up); area && area->widget() && area->widget()->isAncestorOf(control)) areas << area;
    return areas;
}

// Those of them that scroll up and down now. A sideways rail (a strip of tabs, the palette
// strip) keeps the place the student scrolled it to: its arrows or its wheel moved it there.
QList<QScrollArea*> pagesHolding(QWidget* control) {
    QList<QScrollArea*> pages = areasHolding(control);
    pages.removeIf([](const QScrollArea* area) { return area->verticalScrollBar()->maximum() <= area->verticalScrollBar()->minimum(); });
    return pages;
}

// The item of a sideways rail (a card of the row) that holds `control`, or the control itself.
QWidget* railItemOf(const QScrollArea* area, QWidget* control) {
    QWidget* item = control;
    while (item->parentWidget() && item->parentWidget() != area->widget()) item = item->parentWidget();
    return item->parentWidget() == area->widget() ? item : control;
}

constexpr const char* kShowWhole = "focusShowsWhole";

// The part around `control` to show whole with it: the nearest marked one, else the outermost
// sideways rail holding it; null when there is none.
QWidget* wholePartOf(QWidget* control) {
    QWidget* rail = nullptr;
    for (QWidget* up = control->parentWidget(); up && !up->isWindow(); up = up->parentWidget()) {
        if (up->property(kShowWhole).toBool()) return up;
        if (auto* area = qobject_cast<QScrollArea*>(up); area && area->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff &&
                                                         area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
            rail = area;
    }
    return rail;
}

// `control`'s box in `area`'s view.
QRect boxInView(const QScrollArea* area, const QWidget* control) {
    return QRect(control->mapTo(area->viewport(), QPoint()), control->size());
}

bool whollyInView(const QScrollArea* area, const QRect& box) {
    return box.top() >= 0 && box.bottom() < area->viewport()->height();
}

// Scrolls `area` on until `control` lies clear of what floats over the parts of the window
// around the area, as far as the control's top stays in view (a control taller than the room
// above a bar keeps its top).
void liftClear(QScrollArea* area, QWidget* control) {
    int lift = 0;
    for (QWidget* up = area->parentWidget(); up; up = up->isWindow() ? nullptr : up->parentWidget()) {
        const QRect box(control->mapTo(up, QPoint()), control->size());
        lift = std::max(lift, box.top() - FloatingClearance::liftedAbove(box, up).top());
    }
    lift = std::min(lift, boxInView(area, control).top());
    if (lift > 0) area->verticalScrollBar()->setValue(area->verticalScrollBar()->value() + lift);
}

// A page's scroll moves its content within the view: that is the page scrolled, not laid out.
bool isScrolledContent(const QWidget* w) {
    const QWidget* view = w->parentWidget();
    const auto* area = view ? qobject_cast<const QScrollArea*>(view->parentWidget()) : nullptr;
    return area && area->widget() == w;
}

// Shows `control` again in each page holding it that it is not wholly in, once the events of the
// moment (the rest of the layout) are through; one look however many moves asked for it.
void showAgainSoon(QWidget* control) {
    static QPointer<QWidget> pending;
    if (pending == control) return;
    pending = control;
    QTimer::singleShot(0, control, [control] {
        pending = nullptr;
        if (!control->hasFocus() || !control->isVisible() || control == handedAtOpen()) return;
        for (QScrollArea* area : pagesHolding(control)) {
            if (whollyInView(area, boxInView(area, control))) continue;
            area->ensureWidgetVisible(control, 0, kEdgeRoom);
            liftClear(area, control);
        }
    });
}

}  // namespace

// Qt scrolls a control into view only when Tab moves within its scroll area; reached from
// outside it (a palette beside the page, a bar above it) the control took the keys below the
// fold. A focus handed on inside a sideways rail (its focused control hidden) leaves the rail
// where the student scrolled it.
void FocusInView::reveal(QWidget* control, bool fromShown) {
    if (!control || control == handedAtOpen()) return;
    // Tab into a sideways rail (a row of cards) shows the control it reaches whole, and the card
    // around it: the student moved the keys there. A focus handed on from a control that went
    // leaves the rail in place.
    if (fromShown)
        for (QScrollArea* area : areasHolding(control))
            if (const QScrollBar* across = area->horizontalScrollBar(); across->maximum() > across->minimum()) {
                area->ensureWidgetVisible(railItemOf(area, control), kEdgeRoom, 0);
                area->ensureWidgetVisible(control, kEdgeRoom, 0);
            }
    QWidget* whole = wholePartOf(control);
    for (QScrollArea* area : pagesHolding(control)) {
        if (whole && area->widget()->isAncestorOf(whole) && whole->height() + 2 * kEdgeRoom <= area->viewport()->height())
            area->ensureWidgetVisible(whole, 0, kEdgeRoom);
        area->ensureWidgetVisible(control, 0, kEdgeRoom);
        liftClear(area, control);
    }
    // Tab within a scroll area has Qt show the control once the focus has moved, with margins of
    // its own that may put it back under a bar at the foot of the page.
    QTimer::singleShot(0, control, [control] {
        if (!control->hasFocus()) return;
        for (QScrollArea* area : pagesHolding(control)) liftClear(area, control);
    });
}

void FocusInView::showWholeWhenFocused(QWidget* part) {
    if (part) part->setProperty(kShowWhole, true);
}

void FocusInView::keepClearAfterPageKey(QScrollArea* area, QWidget* control) {
    if (!area || !control || !area->widget() || !area->widget()->isAncestorOf(control)) return;
    if (!area->viewport()->rect().intersects(boxInView(area, control))) return;
    liftClear(area, control);
}

void FocusInView::showBeforePress(QWidget* control) {
    if (!control || !control->isVisible()) return;
    for (QScrollArea* area : pagesHolding(control)) {
        if (area->viewport()->rect().intersects(boxInView(area, control))) continue;
        area->ensureWidgetVisible(control, 0, kEdgeRoom);
        liftClear(area, control);
    }
}

void FocusInView::followMove(QWidget* moved, const QPoint& oldPos) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !moved || moved->y() == oldPos.y() || isScrolledContent(moved) || focus == handedAtOpen()) return;
    if (moved != focus && !moved->isAncestorOf(focus)) return;
    if (!focus->isVisible()) return;
    // A control a rebuild dropped is moved out of its parent's picture until it goes, the keys
    // still on it until its twin takes them: following it there would scroll the page to its top.
    if (const QWidget* parent = moved->parentWidget(); parent && !parent->rect().intersects(moved->geometry())) return;
    const int shift = moved->y() - oldPos.y();
    // A page built anew may not scroll yet while its rows are laid out: it will once they are.
    for (QScrollArea* area : areasHolding(focus)) {
        if (!area->widget()->isAncestorOf(moved)) continue;
        const QRect now = boxInView(area, focus);
        if (whollyInView(area, now.translated(0, -shift)) && !whollyInView(area, now)) {
            showAgainSoon(focus);
            return;
        }
    }
}

void FocusInView::keepNearWhenHidden(QWidget* going, bool ring) {
    QWidget* focus = QApplication::focusWidget();
    QWidget* parent = going->parentWidget();
    if (!focus || !parent || going->isWindow() || !parent->isVisible() || (focus != going && !going->isAncestorOf(focus))) return;
    const QList<QScrollArea*> areas = areasHolding(going);
    QScrollArea* page = nullptr;
    for (QScrollArea* area : areas)
        if (area->verticalScrollBar()->maximum() > area->verticalScrollBar()->minimum() || areas.size() == 1) {
            page = area;
            break;
        }
    if (!page || !page->isVisible()) return;
    const int top = going->mapTo(page->widget(), QPoint()).y();
    // Held by the part that stays meanwhile, out of the window's chain; the page is laid out
    // anew before the control that takes them is chosen.
    parent->setFocus(Qt::OtherFocusReason);
    QPointer<QWidget> parked(parent);
    QPointer<QScrollArea> area(page);
    QTimer::singleShot(0, parent, [parked, area, top, ring] {
        if (!parked || !area || QApplication::focusWidget() != parked || !area->widget()) return;
        QWidget* page = area->widget();
        const auto topOf = [page](const QWidget* w) { return w->mapTo(page, QPoint()).y(); };
        // First what took its place in the part that stays (a folded card's pill, an opened
        // card's own buttons): the stop there nearest to where it stood.
        QWidget* target = nullptr;
        if (parked != page)
            for (QWidget* stop : ReadingOrderTab::stops(parked))
                if (stop->isVisible() && (!target || std::abs(topOf(stop) - top) < std::abs(topOf(target) - top))) target = stop;
        // Else the page's control that now stands where it stood, or the last one before it.
        if (!target)
            for (QWidget* stop : ReadingOrderTab::stops(page)) {
                if (!stop->isVisible()) continue;
                target = stop;
                if (topOf(stop) >= top) break;
            }
        if (target) target->setFocus(ring ? Qt::TabFocusReason : Qt::OtherFocusReason);
    });
}

void FocusInView::handWithoutScrolling(QWidget* control, Qt::FocusReason reason) {
    if (!control) return;
    handedAtOpen() = control;
    control->setFocus(reason);
    if (!control->hasFocus()) handedAtOpen() = nullptr;
}

void FocusInView::keysMovedTo(const QWidget* now) {
    // A focus event of the window itself (its activation) moves no keys.
    if (now && now != handedAtOpen()) handedAtOpen() = nullptr;
}
