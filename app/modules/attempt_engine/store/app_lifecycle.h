#pragma once
#include "app/core/app_export.h"
#include <QObject>

// The application's lifecycle states as the attempt services react to them.
enum class AppLifecycleState { resumed, inactive, hidden, paused, detached };

// Where the attempt services hear about the application's lifecycle. The module feeds it from
// the GUI application (focus, minimising, quitting); tests report states directly.
class APP_EXPORT AppLifecycle : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Tells every listener, at once, about a new state.
    void report(AppLifecycleState state) { emit stateChanged(state); }

signals:
    void stateChanged(AppLifecycleState state);
};
