#include "app/widgets/reading_order_tab.h"

#include <algorithm>

#include <QScrollArea>
#include <QApplication>
#include <QList>
#include <QWidget>

namespace {
namespace reading_order_tab_detail {

// The stops under `w`, each container's parts taken by their place: by their top, then their left.
void collect(QWidget* w, const QWidget* root, QList<QWidget*>& out) {
    QList<QWidget*> parts;
    for (QObject* child : w->children())
        if (auto* part = qobject_cast<QWidget*>(child); part && !part->isWindow() && part->isVisibleTo(root)) parts << part;
    std::stable_sort(parts.begin(), parts.end(), [](const QWidget* a, const QWidget* b) {
        const QPoint pa = a->geometry().topLeft(), pb = b->geometry().topLeft();
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    for (QWidget* part : parts) {
        // A plain scroll area is never a stop of its own (its content is); a list or a text box,
        // scrolling areas too, is a control that takes the keys (the tutor's message box).
        const bool stop = part->isEnabled() && (part->focusPolicy() & Qt::TabFocus) && !part->focusProxy() &&
                          !qobject_cast<QScrollArea*>(part);
        if (stop) out << part;
        collect(part, root, out);
    }
}

// The first stop outside `root` along the window's chain from `from`: leaving the page goes on
// to what follows it (the bottom bar), not back to a card that joined the chain late.
QWidget* outside(QWidget* root, QWidget* from, bool next) {
    for (QWidget* w = next ? from->nextInFocusChain() : from->previousInFocusChain(); w && w != from;
         w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (w == root || root->isAncestorOf(w)) continue;
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->window() == root->window())
            return w;
    }
    return nullptr;
}

}  // namespace reading_order_tab_detail
}  // namespace

QList<QWidget*> ReadingOrderTab::stops(QWidget* root) {
    // Parts just shown (a section opened by the key before this one) are read where their
    // layout puts them, not where they were made.
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QList<QWidget*> out;
    if (root) reading_order_tab_detail::collect(root, root, out);
    return out;
}

QWidget* ReadingOrderTab::edgeStop(QWidget* root, bool first) {
    const QList<QWidget*> all = stops(root);
    if (all.isEmpty()) return nullptr;
    return first ? all.first() : all.last();
}

bool ReadingOrderTab::move(QWidget* root, bool next) {
    QWidget* focus = QApplication::focusWidget();
    if (!root || !focus || (focus != root && !root->isAncestorOf(focus))) return false;
    return move(root, stops(root), next);
}

bool ReadingOrderTab::move(QWidget* root, const QList<QWidget*>& stops, bool next) {
    QWidget* focus = QApplication::focusWidget();
    if (!root || !focus || (focus != root && !root->isAncestorOf(focus))) return false;
    // The window's own chain is put in the same order, so that Tab and Shift+Tab from a control
    // outside come into the page at its first and its last stop: a part made after the page
    // (its list, with its data) or floating over it (a bar of chips) would otherwise be passed
    // over coming back, and Shift+Tab would not retrace Tab.
    for (qsizetype i = 1; i < stops.size(); ++i) QWidget::setTabOrder(stops[i - 1], stops[i]);
    const qsizetype at = stops.indexOf(focus);
    qsizetype to = -1;
    if (at >= 0) to = next ? at + 1 : at - 1;
    else if (focus == root) to = next ? 0 : stops.size() - 1;
    if (to < 0 || to >= stops.size()) {
        if (at < 0) return false;
        // Past its last stop the keys go on to what follows the page; a page that is all the
        // window holds comes round to its own first stop (its last, going back).
        QWidget* after = reading_order_tab_detail::outside(root, focus, next);
        if (!after) after = next ? stops.first() : stops.last();
        after->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    stops[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}
