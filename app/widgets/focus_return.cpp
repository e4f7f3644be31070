/*
 * Remembers which control under a root widget has the keyboard focus and gives it back later, even
 * when that control has been rebuilt meanwhile. Capturing stores a guarded pointer plus fallback
 * marks: a key of class and name, the place among controls sharing that key, and an object name
 * unique under the root. Finding tries them in that order, and restoring focuses the result with
 * the stored ring choice.
 */
#include "app/widgets/focus_return.h"

#include <algorithm>

#include <QApplication>
#include <QList>

#include "app/widgets/keyboard_focus.h"

namespace {

// The controls inside `root` known by `key`, in Tab order.
template <typename Key>
QList<QWidget*> controlsKnownBy(QWidget* root, const QString& key, Key keyOf) {
    QList<QWidget*> out;
    // The focus chain is a ring through the whole window, so the walk stops on coming back to
    // `root` and skips controls outside it.
    for (QWidget* w = root->nextInFocusChain(); w && w != root; w = w->nextInFocusChain()) {
        if (root->isAncestorOf(w) && keyOf(w) == key) out << w;
    }
    return out;
}

}  // namespace

namespace {
constexpr const char* kTwinName = "focusTwinName";
}  // namespace

void FocusReturn::setTwinName(QWidget* control, const QString& name) {
    if (control) control->setProperty(kTwinName, name);
}

QString FocusReturn::twinKey(const QWidget* w) {
    const QString twin = w->property(kTwinName).toString();
    // A name given by setTwinName() wins over the accessible name. The class goes in front, as in
    // "QPushButton:Save", so equal names on different kinds do not match.
    const QString name = twin.isEmpty() ? w->accessibleName() : twin;
    if (name.isEmpty()) return {};
    return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(':') + name;
}

bool FocusReturn::takesKeys(const QWidget* w, const QWidget* root) {
    // isVisible() is false while an ancestor is hidden, so `root` must be showing before findIn()
    // can return anything.
    return w && root && root->isAncestorOf(w) && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus &&
           w->window() == root->window();
}

FocusReturn FocusReturn::capture(QWidget* root) {
    return capture(root, KeyboardFocus::byKeyboard(KeyboardFocus::instance()->lastReason()));
}

FocusReturn FocusReturn::capture(QWidget* root, bool ring) {
    FocusReturn out;
    if (!root) return out;
    QWidget* focus = QApplication::focusWidget();
    // A window that is not active keeps its focus for when it is.
    if (!focus) focus = root->window()->focusWidget();
    if (!focus || !root->isAncestorOf(focus)) return out;
    out.control_ = focus;
    out.ring_ = ring;
    out.key_ = twinKey(focus);
    if (!out.key_.isEmpty()) {
        const QList<QWidget*> known = controlsKnownBy(root, out.key_, &FocusReturn::twinKey);
        out.ordinal_ = std::max(0, int(known.indexOf(focus)));
    }
    // A name the kit gives every control of a kind is no mark of this one.
    if (!focus->objectName().isEmpty() && root->findChildren<QWidget*>(focus->objectName()).size() == 1) out.ownName_ = focus->objectName();
    return out;
}

QWidget* FocusReturn::findIn(QWidget* root) const {
    if (!root) return nullptr;
    if (takesKeys(control_, root)) return control_;
    QList<QWidget*> twins;
    if (!key_.isEmpty())
        for (QWidget* w : controlsKnownBy(root, key_, &FocusReturn::twinKey))
            if (takesKeys(w, root)) twins << w;
    // The one in the same place; a list that grew shorter gives its last.
    if (!twins.isEmpty()) return twins[std::min(ordinal_, int(twins.size()) - 1)];
    if (ownName_.isEmpty()) return nullptr;
    QList<QWidget*> named;
    for (QWidget* w : root->findChildren<QWidget*>(ownName_))
        if (takesKeys(w, root)) named << w;
    // Several matches would be ambiguous, so they give null like none at all.
    return named.size() == 1 ? named.first() : nullptr;
}

bool FocusReturn::restoreIn(QWidget* root) const {
    QWidget* target = findIn(root);
    if (!target) return false;
    target->setFocus(ring_ ? Qt::TabFocusReason : Qt::OtherFocusReason);
    return true;
}
