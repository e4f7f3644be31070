#include "app/widgets/page_scroll_keys.h"

#include <optional>

#include <QApplication>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>

#include "app/widgets/focus_in_view.h"

namespace {
namespace page_scroll_keys_detail {

constexpr const char* kPageScroll = "pageScroll";

// What a page key does to a vertical bar, or none for any other key.
std::optional<QAbstractSlider::SliderAction> actionOf(const QKeyEvent* key) {
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    switch (key->key()) {
    case Qt::Key_PageDown:
        if (mods == Qt::NoModifier) return QAbstractSlider::SliderPageStepAdd;
        break;
    case Qt::Key_PageUp:
        if (mods == Qt::NoModifier) return QAbstractSlider::SliderPageStepSub;
        break;
    case Qt::Key_Home:
        if (mods == Qt::NoModifier || mods == Qt::ControlModifier) return QAbstractSlider::SliderToMinimum;
        break;
    case Qt::Key_End:
        if (mods == Qt::NoModifier || mods == Qt::ControlModifier) return QAbstractSlider::SliderToMaximum;
        break;
    default:
        break;
    }
    return std::nullopt;
}

bool isPageScroll(const QScrollArea* area) { return area && area->property(kPageScroll).toBool(); }

// Nothing lies over the middle of `area`'s view: no sheet, dialog or dim covers the page.
bool uncovered(QScrollArea* area) {
    QWidget* window = area->window();
    QWidget* view = area->viewport();
    const QPoint middle = view->mapTo(window, view->rect().center());
    QWidget* hit = window->childAt(middle);
    return hit && (hit == area || area->isAncestorOf(hit));
}

// A scroll area that only runs sideways (a row of chips) has no use for the page keys: they go
// on up to the page around it.
bool passesPageKeys(const QObject* watched, const QKeyEvent* key) {
    const auto* area = qobject_cast<const QScrollArea*>(watched);
    if (!area || isPageScroll(area)) return false;
    if (key->key() != Qt::Key_PageDown && key->key() != Qt::Key_PageUp) return false;
    const bool sideways = area->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff && area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
    return sideways || area->verticalScrollBar()->maximum() == 0;
}

// A page whose last parts build as they come into view grows under End: for a moment the page
// follows its end as it grows, until the student scrolls elsewhere.
void followTheEnd(QScrollBar* bar) {
    constexpr int kFollowMs = 1500;
    auto* follower = new QObject(bar);
    QObject::connect(bar, &QScrollBar::rangeChanged, follower, [bar, follower, at = bar->value()](int, int max) mutable {
        if (bar->value() != at) return follower->deleteLater();
        bar->setValue(max);
        at = bar->value();
    });
    QTimer::singleShot(kFollowMs, follower, &QObject::deleteLater);
}

}  // namespace page_scroll_keys_detail
}  // namespace

using namespace page_scroll_keys_detail;

PageScrollKeys::PageScrollKeys(QObject* parent) : QObject(parent) {}

void PageScrollKeys::serve(QScrollArea* area) {
    if (!area) return;
    area->setProperty(kPageScroll, true);
    // One watcher for the whole program, held by the application object itself: the first page
    // scroll sets it up, the application's end takes it down.
    QCoreApplication* app = QCoreApplication::instance();
    if (app && !app->findChild<PageScrollKeys*>(QString(), Qt::FindDirectChildrenOnly)) app->installEventFilter(new PageScrollKeys(app));
}

QScrollArea* PageScrollKeys::targetFor(QWidget* window, QWidget* focus) {
    if (!window) return nullptr;
    if (!focus || focus->window() != window) focus = window;
    for (QWidget* around = focus; around; around = around->isWindow() ? nullptr : around->parentWidget()) {
        if (auto* own = qobject_cast<QScrollArea*>(around); own && isPageScroll(own) && own->isVisible()) return own;
        QScrollArea* best = nullptr;
        int bestSize = 0;
        for (QScrollArea* area : around->findChildren<QScrollArea*>()) {
            if (!isPageScroll(area) || !area->isVisible() || area->window() != window || !uncovered(area)) continue;
            const int size = area->viewport()->width() * area->viewport()->height();
            if (!best || size > bestSize) {
                best = area;
                bestSize = size;
            }
        }
        if (best) return best;
    }
    return nullptr;
}

bool PageScrollKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const auto action = actionOf(key);
    if (!action) return false;
    if (passesPageKeys(watched, key)) {
        // Filtered but not taken: the key climbs on to the parent.
        key->ignore();
        return true;
    }
    // Page Down and Page Up from a control inside the page reach its scroll first, which steps
    // its bar itself (or, on a page with keys of its own, uses them): the control holding the
    // keys is looked at once it is done.
    if (auto* own = qobject_cast<QScrollArea*>(watched); isPageScroll(own) && (key->key() == Qt::Key_PageDown || key->key() == Qt::Key_PageUp)) {
        QTimer::singleShot(0, own, [own] { FocusInView::keepClearAfterPageKey(own, QApplication::focusWidget()); });
        return false;
    }
    // Only at the window has every control under the focus let the key pass.
    auto* window = qobject_cast<QWidget*>(watched);
    if (!window || !window->isWindow() || window->windowType() == Qt::Popup) return false;
    QScrollArea* area = targetFor(window, QApplication::focusWidget());
    if (!area) return false;
    area->verticalScrollBar()->triggerAction(*action);
    if (*action == QAbstractSlider::SliderToMaximum) followTheEnd(area->verticalScrollBar());
    // The page goes where the key sends it; the control holding the keys, when it is still (or
    // again) in view, is not left under a bar floating over the page.
    FocusInView::keepClearAfterPageKey(area, QApplication::focusWidget());
    key->accept();
    return true;
}
