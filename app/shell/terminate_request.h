#pragma once
#include "app/core/app_export.h"
#include <QObject>
#include <functional>

class QSocketNotifier;

// A request from the system to end the program (a session ending, a `kill`, Ctrl+C in the
// terminal it runs in, that terminal closing) is a quit like closing the window: the event loop ends, so everything that saves on the way out (the open
// attempt's exact place and clock, the stores) runs, instead of the process dying with only the
// last periodic save on disk. The signal handler only writes a byte to a pipe; the quit itself
// runs in the event loop.
class APP_EXPORT TerminateRequest : public QObject {
    Q_OBJECT
public:
    // Installs the handler for this process once (later calls change nothing); `onRequest` runs
    // in the event loop at each request (nothing: the application quits).
    static void install(std::function<void()> onRequest = {});
    // Restores the system's handling (for a test that installs its own).
    static void uninstall();

private:
    explicit TerminateRequest(std::function<void()> onRequest);
    ~TerminateRequest() override;
    void readRequest();

    std::function<void()> onRequest_;
    QSocketNotifier* notifier_ = nullptr;
};
