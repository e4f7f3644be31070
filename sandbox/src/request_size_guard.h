#pragma once
#include <QByteArray>
#include <QTcpServer>

namespace sandbox {

// Follows the HTTP/1.1 requests of one connection byte by byte as they arrive (headers, a body
// of a given length or in chunks, then the next request), keeping nothing but the headers of the
// current request. Qt's HTTP server reads a whole body into memory before any handler sees it,
// so a client announcing or streaming 800 MB would cost that much; this guard sees the size
// first and says when to refuse. A connection that turns into a WebSocket is left alone.
class RequestSizeGuard {
public:
    // The largest body taken, as large as the largest reply the program itself accepts.
    static constexpr qint64 kMaxBodyBytes = 32LL * 1024 * 1024;
    // The largest request line plus headers (and chunk trailers).
    static constexpr qint64 kMaxHeaderBytes = 64 * 1024;

    enum class Verdict {
        ok,               // nothing to refuse so far
        bodyTooLarge,     // answer 413
        headersTooLarge,  // answer 431
    };

    explicit RequestSizeGuard(qint64 maxBodyBytes = kMaxBodyBytes) : maxBody_(maxBodyBytes) {}

    // The next bytes of the connection; once a verdict other than ok is given, it stays.
    Verdict feed(const char* data, qint64 size);

private:
    enum class State { headers, body, chunkSize, chunkData, chunkEnd, trailer, passThrough, refused };

    // Each step consumes some of the bytes and returns how many.
    qint64 readHeaders(const char* data, qint64 size);
    qint64 readChunkSize(const char* data, qint64 size);
    qint64 readTrailer(const char* data, qint64 size);
    void startBody();
    Verdict refuse(Verdict verdict);

    qint64 maxBody_;
    State state_ = State::headers;
    Verdict verdict_ = Verdict::ok;
    QByteArray head_;         // the headers (or chunk line, trailer) read so far
    qint64 remaining_ = 0;    // bytes left of the body or of the current chunk
    qint64 chunkedTotal_ = 0; // chunk bytes of the current body so far
};

// The sandbox's listening socket: like QTcpServer, but every connection it accepts is watched by
// a RequestSizeGuard before Qt's HTTP server reads from it (the guard stops judging a connection
// whose bytes no longer read as HTTP/1.1 requests, so it never refuses one wrongly). A request over a limit is answered
// 413 (or 431) at once; what the client still sends is read and thrown away, and the connection
// is closed once the client pauses, so the refusal reaches it instead of a reset.
class GuardedTcpServer : public QTcpServer {
    Q_OBJECT
public:
    using QTcpServer::QTcpServer;

protected:
    void incomingConnection(qintptr descriptor) override;
};

}  // namespace sandbox
