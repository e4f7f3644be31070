#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QObject>

#include "app/services/handoff/handoff_state.h"

// The open screens that can offer their activity, most recent last; the current one is offered.
// The same screen may be pushed more than once; a pop removes every entry of it.
class APP_EXPORT HandoffRegistry : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void push(const HandoffCapable* screen);
    void pop(const HandoffCapable* screen);
    const HandoffCapable* current() const { return stack_.isEmpty() ? nullptr : stack_.last(); }

signals:
    // The current activity may have changed (presence reports it at once).
    void changed();

private:
    QList<const HandoffCapable*> stack_;
};
