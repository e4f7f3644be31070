#pragma once
#include <QTcpServer>

namespace sandbox {

// The sandbox's listening socket: like QTcpServer, but every connection it accepts is watched
// (by a RequestSizeGuard) before Qt's HTTP server reads from it:
// - a request over a limit is answered 413 (or 431, or 400 for a chunk size Qt's parser would
//   give up on without an answer) at once, and nothing more of it is read:
//   the HTTP server is cut off from the connection, and the connection is dropped shortly after
//   the answer, so memory never grows with what the client still sends;
// - a request whose head does not end within the head deadline (bytes that are no HTTP, or a
//   head sent a byte at a time) is answered 408 and closed, so such connections cannot hold the
//   port's descriptors.
// The guard stops judging a connection whose bytes no longer read as HTTP/1.1 requests (a
// WebSocket), so it never refuses one wrongly.
class GuardedTcpServer : public QTcpServer {
    Q_OBJECT
public:
    static constexpr int kDefaultHeadDeadlineMs = 10'000;

    explicit GuardedTcpServer(int headDeadlineMs = kDefaultHeadDeadlineMs, QObject* parent = nullptr)
        : QTcpServer(parent), headDeadlineMs_(headDeadlineMs) {}

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    int headDeadlineMs_;
};

}  // namespace sandbox
