#pragma once
#include <QObject>

namespace engine { class PluginRegistrar; }

namespace host::plugins {

// Keeps the screen on while a lecture plays: the freedesktop screen-saver inhibit over D-Bus on
// Linux, SetThreadExecutionState on Windows. A machine with neither simply lets the screen
// sleep: the calls still answer.
//
// Channel "pelskora/wakelock":
//   toggle {enable: bool}  -> null
//   enabled {}             -> bool (whether this program holds the lock)
// Registered with the window manager (the lock belongs to the window).
class WakeLockPlugin : public QObject {
    Q_OBJECT
public:
    explicit WakeLockPlugin(const engine::PluginRegistrar& registrar);
    ~WakeLockPlugin() override;
    static void registerWith(const engine::PluginRegistrar& registrar);

    void setEnabled(bool on);
    bool enabled() const { return enabled_; }

private:
    bool acquire();
    void release();

    bool enabled_ = false;
    quint32 cookie_ = 0;  // the screen saver's inhibit cookie (Linux)
};

}  // namespace host::plugins
