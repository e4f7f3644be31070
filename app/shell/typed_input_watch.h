#pragma once
#include "app/core/app_export.h"
#include <QHash>
#include <QPointer>
#include <QString>

class QEvent;
class QObject;
class QWidget;

// What the student typed into the fields of one dialog or sheet and has not saved. A field counts
// from the first key typed into it: its text is taken just before that key lands, and the form
// holds typed input while any such field reads otherwise. A field filled by the program (a loaded
// record, a looked-up city) is no typing; a search box holds a query, not something written, and a
// read-only field takes nothing, nor does a field inside a part that keeps its own draft
// (`kit_host::kKeepsTypedInputProperty`).
class APP_EXPORT TypedInputWatch {
public:
    // The question whether to throw away what was typed, to be shown as a dialog: it closes with
    // true only on "Discard" (Enter and Escape keep the form).
    static QWidget* discardQuestion();

    explicit TypedInputWatch(QWidget* content) : content_(content) {}

    // Notes a key or an input method's text on its way to `target` (before the target sees it).
    void note(QObject* target, const QEvent* event);
    // True while a field the student typed into no longer reads as it did before.
    bool holdsTypedInput() const;

private:
    QPointer<QWidget> content_;
    // Each field typed into, with its text before the first key.
    QHash<QWidget*, QPair<QPointer<QWidget>, QString>> before_;
};
