/*
 * Turns the channel's toggle into a display lock held by the operating system, and remembers in
 * enabled_ whether it was really obtained. setEnabled goes to acquire or release, which have one
 * version for Windows and one for D-Bus. A failed acquire leaves enabled_ false, so the lock reads
 * as off and a later toggle tries again.
 */
#include "host/plugins/wakelock/wake_lock_plugin.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#endif

#include "engine/channel_names.h"
#include "engine/plugin_registrar.h"
#include "host/plugins/call_args.h"
#include "host/plugins/method_table.h"

namespace host::plugins {

WakeLockPlugin::WakeLockPlugin(const engine::PluginRegistrar& registrar) : QObject(registrar.messenger()) {
    using engine::MethodCall;
    MethodTable(QString::fromLatin1(engine::channels::kWakeLock))
        .on(QStringLiteral("toggle"), [this](const MethodCall& call) {
            setEnabled(CallArgs(call).boolean(QStringLiteral("enable")));
            return QVariant();
        })
        .on(QStringLiteral("enabled"), [this](const MethodCall&) { return QVariant(enabled_); })
        .install(registrar);
}

WakeLockPlugin::~WakeLockPlugin() { release(); }

void WakeLockPlugin::registerWith(const engine::PluginRegistrar& registrar) { new WakeLockPlugin(registrar); }

void WakeLockPlugin::setEnabled(bool on) {
    // A repeated toggle must stop here: a second Inhibit would overwrite cookie_, and the first
    // could no longer be undone.
    if (on == enabled_) return;
    if (on) enabled_ = acquire();
    else release();
}

#ifdef Q_OS_WIN

// The call returns the previous state, or 0 on failure. The state belongs to the calling thread,
// so release has to run on the same one.
bool WakeLockPlugin::acquire() { return SetThreadExecutionState(ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED) != 0; }

void WakeLockPlugin::release() {
    if (!enabled_) return;
    // ES_CONTINUOUS alone clears the two requirements set by acquire.
    SetThreadExecutionState(ES_CONTINUOUS);
    enabled_ = false;
}

#else

namespace {
QDBusInterface wakeLockScreenSaver() {
    return QDBusInterface(QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/org/freedesktop/ScreenSaver"),
                          QStringLiteral("org.freedesktop.ScreenSaver"), QDBusConnection::sessionBus());
}
}  // namespace

// Without a session bus or a screen saver (a headless machine) nothing is held: the lock
// reads as off and playback goes on.
bool WakeLockPlugin::acquire() {
    if (!QDBusConnection::sessionBus().isConnected()) return false;
    QDBusInterface saver = wakeLockScreenSaver();
    if (!saver.isValid()) return false;
    const QDBusReply<quint32> reply = saver.call(QStringLiteral("Inhibit"), QStringLiteral("Pelskora LMS"), QStringLiteral("Playing a lecture"));
    if (!reply.isValid()) return false;
    cookie_ = reply.value();
    return true;
}

void WakeLockPlugin::release() {
    if (!enabled_) return;
    // Cleared before the bus checks, so the lock reads as off even when the session bus has gone.
    enabled_ = false;
    if (!QDBusConnection::sessionBus().isConnected()) return;
    QDBusInterface saver = wakeLockScreenSaver();
    if (saver.isValid()) saver.call(QStringLiteral("UnInhibit"), cookie_);
    cookie_ = 0;
}

#endif

}  // namespace host::plugins
