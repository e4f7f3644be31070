#pragma once
#include "app/core/app_export.h"
#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QWidget>

// Where the keys were inside a part of the window before something covered or replaced it (a
// page pushed over it, a sheet or dialog over it, a rebuild of its content), so that they can be
// given back there afterwards. A control that was replaced in the meantime (a list or card
// rebuilt while it was covered) is found again by its twin: the control in the same place of
// the new content of the same kind and accessible name or, failing that, the one control there
// with its object name, when that name was its own. A control that stands for one thing in two
// shapes (a folded card and the header that folds it again) carries one such name in both, and
// the keys follow it from one to the other.
class APP_EXPORT FocusReturn {
public:
    FocusReturn() = default;
    // The control inside `root` that has the keys now (nothing when they are elsewhere);
    // `ring` says whether it shows its focus ring when it gets them back.
    static FocusReturn capture(QWidget* root, bool ring);
    // As above, with the ring it shows now.
    static FocusReturn capture(QWidget* root);

    // Names `control` for its twins in a new drawing where its accessible name changes with its
    // state (an option that reads ", selected" once chosen): the twin is the control of its kind
    // with this name.
    static void setTwinName(QWidget* control, const QString& name);

    bool isEmpty() const { return key_.isEmpty() && ownName_.isEmpty() && !control_; }
    bool ring() const { return ring_; }
    // The remembered control while it lives, shows inside `root` and takes the keys; else its
    // twin inside `root`; else null.
    QWidget* findIn(QWidget* root) const;
    // Gives the keys to `findIn(root)`; false when there is none.
    bool restoreIn(QWidget* root) const;

private:
    static bool takesKeys(const QWidget* w, const QWidget* root);
    static QString twinKey(const QWidget* w);

    QPointer<QWidget> control_;
    QString key_;       // its kind and accessible name; empty without a name
    int ordinal_ = 0;   // its place among the controls of `root` with that key
    QString ownName_;   // its object name, when no other control of `root` had it
    bool ring_ = false;
};
