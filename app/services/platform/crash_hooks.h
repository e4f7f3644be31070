#pragma once
#include "app/core/app_export.h"
#include <QObject>
#include <QString>
#include <functional>

// The process-wide hooks of crash reporting, installed by its start: an error Qt reports as
// critical (the framework's own error reports) is recorded as a non-fatal framework error, and
// a failure that escapes a fire-and-forget task (nobody awaited it, so nobody caught it) is
// recorded as fatal and then counts as handled: the program goes on. The hooks stay for the
// process; the latest start's owner receives the reports, and none are made once it is gone.
class APP_EXPORT CrashHooks {
public:
    // Records one error: its text, where it happened, and whether it counts as fatal.
    using Recorder = std::function<void(const QString& message, const QString& where, bool fatal)>;

    // Installs the hooks (the message hook on top of the handler in place) and sends their
    // reports to `recorder` while `owner` lives. Reports reach it on the UI thread, never from
    // inside a log call.
    static void install(QObject* owner, Recorder recorder);
};
