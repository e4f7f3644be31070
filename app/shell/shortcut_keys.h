#pragma once
#include "app/core/app_export.h"
#include <QObject>
#include <QPointer>
#include <functional>

#include "app/services/engagement/desktop_shortcuts.h"

class QWidget;

// The global keys of the shortcuts help that belong to whichever screen takes them (Ctrl+B for
// the drawer, Ctrl+1 … Ctrl+5 for the home's tabs): each press is handed to the open screens'
// handlers on the shortcut bus, newest first. While a sheet, a dialog or a tour is open the keys
// do nothing, so they never change the page under an open question or a tour's step; a tour's
// offer alone does not hold them back (it closes, and the key acts). While an exam runs they do
// nothing either (`exam_key_hold`).
class APP_EXPORT ShortcutKeys : public QObject {
    Q_OBJECT
public:
    // The action of each key, in the help's order.
    static QList<QPair<QKeySequence, ShortcutAction>> keys();

    // Attaches the keys to `window` once (a second call finds the first); `context` answers the
    // navigator's view (null before the first page), `bus` the handlers.
    static ShortcutKeys* attach(QWidget* window, std::function<QWidget*()> context, ShortcutBus* bus);

private:
    ShortcutKeys(QWidget* window, std::function<QWidget*()> context, ShortcutBus* bus);
    void press(ShortcutAction action);

    std::function<QWidget*()> context_;
    QPointer<ShortcutBus> bus_;
};
