#include "app/shell/tab_from_click.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollArea>
#include <QWidget>
#include <optional>
#include <tuple>

namespace {
// Qt gives the focus on a press to the first widget from the one pressed up to its window that
// takes it by a click; a press no such widget takes leaves the focus where it was. A plain scroll
// area takes it as a container, not as a control: Tab from it would start at its first control,
// the top of the page.
bool pressFocusesAControl(const QWidget* pressed) {
    for (const QWidget* w = pressed; w; w = w->parentWidget()) {
        if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus)) {
            auto* area = qobject_cast<const QScrollArea*>(w);
            return !(area && area->widget());
        }
        if (w->isWindow()) break;
    }
    return false;
}

// A control Tab stops on: a plain scroll area with controls in it is passed over for them.
bool isStop(const QWidget* w) {
    if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible() || !w->isEnabled() || w->focusProxy()) return false;
    if (auto* area = qobject_cast<const QScrollArea*>(w); area && area->widget()) return false;
    return true;
}

// Reading order around `p`: a control level with the point comes after it when it starts to its
// right and before it when it ends to its left (one under the point itself is neither: the
// click was on it); any other comes after when it starts below the point, before when it ends
// above it. The key orders by line, then along it.
std::optional<std::pair<int, int>> keyAfter(const QRect& r, QPoint p) {
    const bool level = r.top() <= p.y() && p.y() <= r.bottom();
    if (level) return r.left() > p.x() ? std::optional(std::pair(p.y(), r.left())) : std::nullopt;
    return r.top() > p.y() ? std::optional(std::pair(r.top(), r.left())) : std::nullopt;
}
std::optional<std::pair<int, int>> keyBefore(const QRect& r, QPoint p) {
    const bool level = r.top() <= p.y() && p.y() <= r.bottom();
    if (level) return r.right() < p.x() ? std::optional(std::pair(p.y(), r.right())) : std::nullopt;
    return r.bottom() < p.y() ? std::optional(std::pair(r.bottom(), r.right())) : std::nullopt;
}
}  // namespace

void TabFromClick::install() {
    static TabFromClick* filter = nullptr;
    if (filter) return;
    filter = new TabFromClick(qApp);
    qApp->installEventFilter(filter);
    connect(qApp, &QApplication::focusChanged, filter, [] { filter->clicked_.clear(); });
}

QWidget* TabFromClick::stopFrom(QWidget* root, QPoint point, bool forward) {
    if (!root) return nullptr;
    QWidget* best = nullptr;
    std::pair<int, int> bestKey;
    QWidget* window = root->window();
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if ((w != root && !root->isAncestorOf(w)) || !isStop(w)) continue;
        const QRect r(w->mapTo(root, QPoint(0, 0)), w->size());
        const auto key = forward ? keyAfter(r, point) : keyBefore(r, point);
        if (!key) continue;
        if (!best || (forward ? *key < bestKey : *key > bestKey)) {
            best = w;
            bestKey = *key;
        }
    }
    return best;
}

void TabFromClick::noteClick(QWidget* clicked, QPoint at) {
    if (pressFocusesAControl(clicked)) {
        clicked_.clear();
        return;
    }
    // The press has given the focus already (to a scroll area, or to nothing).
    clicked_ = clicked;
    at_ = at;
    focusAtClick_ = QApplication::focusWidget();
}

bool TabFromClick::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() != Qt::LeftButton) return false;
        // The press climbs to the parents of a widget that ignores it: each sees the same point,
        // and the widget clicked is the deepest one there.
        auto* receiver = static_cast<QWidget*>(watched);
        QWidget* window = receiver->window();
        const QPoint inWindow = receiver->mapTo(window, press->position().toPoint());
        QWidget* clicked = window->childAt(inWindow);
        if (!clicked) clicked = window;
        noteClick(clicked, clicked->mapFrom(window, inWindow));
        return false;
    }
    if (event->type() != QEvent::KeyPress || !clicked_) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const bool tab = key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier;
    const bool backtab = key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && key->modifiers() == Qt::ShiftModifier);
    if (!tab && !backtab) return false;
    // Only the key's first stop (the focus itself, or the window while nothing has it).
    QWidget* keys = QApplication::focusWidget();
    if (watched != (keys ? static_cast<QObject*>(keys) : static_cast<QObject*>(clicked_->window()))) return false;
    if (keys != focusAtClick_ || !clicked_->isVisible()) {
        clicked_.clear();
        return false;
    }
    QWidget* window = clicked_->window();
    // Among the controls of the layer clicked (the pages, or a sheet over them), not of another.
    QWidget* layer = clicked_;
    while (layer->parentWidget() && !layer->parentWidget()->isWindow()) layer = layer->parentWidget();
    QWidget* next = stopFrom(layer, clicked_->mapTo(layer, at_), tab);
    clicked_.clear();
    if (!next) return false;
    next->setFocus(tab ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}
