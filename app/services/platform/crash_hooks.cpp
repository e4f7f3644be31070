#include "app/services/platform/crash_hooks.h"

#include <QCoreApplication>
#include <QPointer>
#include <cstdio>

#include "app/core/task_starter.h"

namespace {

struct HookState {
    QPointer<QObject> owner;
    CrashHooks::Recorder recorder;
    QtMessageHandler previous = nullptr;
};

HookState& state() {
    static HookState s;
    return s;
}

// Runs on the UI thread: the owner and the recorder are only ever touched there.
void report(const QString& message, const QString& where, bool fatal) {
    HookState& s = state();
    if (s.owner && s.recorder) s.recorder(message, where, fatal);
}

// Every message goes on to the handler that was there before. A critical one is recorded later,
// from the event loop: recording logs lines of its own, and a log call must not wait on it.
void onMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // A handler further down that hands the message back up would go round for ever: the second
    // time round it is written out plainly.
    static thread_local bool inside = false;
    if (inside) {
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
        return;
    }
    inside = true;
    if (state().previous) state().previous(type, context, message);
    inside = false;
    if (type != QtCriticalMsg) return;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    const QString where = QStringLiteral("framework error in ") +
                          (context.category ? QString::fromUtf8(context.category) : QStringLiteral("default"));
    QMetaObject::invokeMethod(app, [message, where] { report(message, where, false); }, Qt::QueuedConnection);
}

}  // namespace

void CrashHooks::install(QObject* owner, Recorder recorder) {
    HookState& s = state();
    s.owner = owner;
    s.recorder = std::move(recorder);
    // On top of whatever handler is there now (a later one may have replaced this one).
    const QtMessageHandler current = qInstallMessageHandler(&onMessage);
    if (current != &onMessage) s.previous = current;
    setTaskFailureHook([](const QString& task, const QString& error) { report(error, QStringLiteral("task ") + task, true); });
}
