#pragma once
#include <thread>

namespace host {

// Connects to the user's session bus on a thread of its own while the program starts.
//
// The window's first showing turns accessibility on, and its bridge first asks for the session
// bus on the main thread. Where no bus runs for the session, the bus library tries to start one
// (a child process searched for along PATH), and the main thread waits some twenty milliseconds
// for it right before the first frame. Asked here, right after the application object exists,
// the answer (connected or not) is ready by then: Qt keeps the one default session connection
// it made, whichever thread asked, and a caller that comes while it is being made waits for it.
// Only on the desktop platforms, whose windows start that bridge.
class SessionBusWarmUp {
public:
    SessionBusWarmUp();   // after the application object exists
    ~SessionBusWarmUp();  // waits for the thread
    SessionBusWarmUp(const SessionBusWarmUp&) = delete;
    SessionBusWarmUp& operator=(const SessionBusWarmUp&) = delete;

private:
    std::thread thread_;
};

}  // namespace host
