#include "app/shell/terminate_request.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#if defined(Q_OS_UNIX)
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {

TerminateRequest* installed = nullptr;
#if defined(Q_OS_UNIX)
int pipeEnds[2] = {-1, -1};
// The requests to end: a `kill` or the desktop session ending, Ctrl+C in a terminal, and the
// terminal the program was started from closing.
constexpr int kRequests[] = {SIGTERM, SIGINT, SIGHUP};

// Only async-signal-safe work here: one byte to the event loop's end of the pipe.
void onTerminate(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[0], &byte, 1);
}
#endif

}  // namespace

TerminateRequest::TerminateRequest(std::function<void()> onRequest) : onRequest_(std::move(onRequest)) {
#if defined(Q_OS_UNIX)
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, pipeEnds) != 0) return;
    // Neither end waits: a full pipe drops a request already pending, and the reader drains it.
    for (const int end : pipeEnds) ::fcntl(end, F_SETFL, O_NONBLOCK);
    notifier_ = new QSocketNotifier(pipeEnds[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminateRequest::readRequest);
    struct sigaction action {};
    action.sa_handler = onTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int request : kRequests) ::sigaction(request, &action, nullptr);
#endif
}

TerminateRequest::~TerminateRequest() {
#if defined(Q_OS_UNIX)
    for (const int request : kRequests) ::signal(request, SIG_DFL);
    delete notifier_;
    for (int& end : pipeEnds) {
        if (end >= 0) ::close(end);
        end = -1;
    }
#endif
}

void TerminateRequest::install(std::function<void()> onRequest) {
    if (installed || !QCoreApplication::instance()) return;
    installed = new TerminateRequest(std::move(onRequest));
    installed->setParent(QCoreApplication::instance());
}

void TerminateRequest::uninstall() {
    delete installed;
    installed = nullptr;
}

void TerminateRequest::readRequest() {
#if defined(Q_OS_UNIX)
    char byte = 0;
    while (::read(pipeEnds[1], &byte, 1) > 0) {
    }
#endif
    if (onRequest_) onRequest_();
    else QCoreApplication::quit();
}
