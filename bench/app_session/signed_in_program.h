#pragma once
// What the whole-program benchmarks share: the real program (the host's window with the built app
// module) against a sandbox of its own, signed in as the demo student by keys the way a student
// does it, the first run's questions answered, and the figures they read about this process.
#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include <QCoroTask>

#include "tests/main_road/main_road_world.h"

class Navigator;

namespace bench_session {

class SignedInProgram {
public:
    SignedInProgram();
    ~SignedInProgram();
    // Starts the sandbox and the program and signs in; false (with the reason on stderr) when a
    // step does not come.
    bool start(const QStringList& sandboxArgs = {});
    // As above, with `prepare` run on the sandbox before the program starts (its switches, so the
    // program's first loads already see them); false when it fails.
    bool start(const QStringList& sandboxArgs, const std::function<bool(main_road::MainRoadWorld&)>& prepare);
    main_road::MainRoadWorld& world() { return *world_; }
    Navigator* navigator() const;

    // Pushes `route` with `arguments` as the app's own code does; false when the navigation
    // threw or no page came within `ms`.
    bool push(const QString& route, const QVariant& arguments, int ms = 5000);
    // Back to the home page: overlays dismissed, the pages above it popped, the home put back
    // where a row replaced the whole stack.
    void backHome();
    // Runs the event loop for `ms` (the program keeps working meanwhile).
    static void runFor(int ms);

private:
    bool signIn();
    void answerFirstRun();
    std::unique_ptr<main_road::MainRoadWorld> world_;
    std::vector<QCoro::Task<QVariant>> pushed_;  // resolve when the pages are popped
};

// Before the QApplication: a root user's run turns the web engine's sandbox off, as scripts/run
// does for the program (its helper process refuses to start as root with the sandbox on, and
// takes the benchmark down with it at the first web page), and the GL integration is left out
// as the program's main leaves it.
void prepareProcess();

// This process's CPU time so far (every thread), in milliseconds.
double processCpuMs();
// The CPU time another process of this machine has used so far, in milliseconds (-1 when gone).
double processCpuMs(qint64 pid);
// This process's resident memory, in MB.
double residentMb();

}  // namespace bench_session
