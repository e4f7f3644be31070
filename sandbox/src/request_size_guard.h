#pragma once
#include <QByteArray>
#include <QtGlobal>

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
        badChunk,         // answer 400: Qt's parser would give up on it without an answer
    };

    explicit RequestSizeGuard(qint64 maxBodyBytes = kMaxBodyBytes) : maxBody_(maxBodyBytes) {}

    // The next bytes of the connection; once a verdict other than ok is given, it stays.
    Verdict feed(const char* data, qint64 size);
    // Whether the connection owes the end of a request's head: its first bytes came and its
    // blank line did not, or what came is no HTTP/1.1 request at all (whose head never ends).
    bool awaitingHead() const { return (state_ == State::headers && !head_.isEmpty()) || state_ == State::notHttp; }
    // Whether the connection is inside a request's body (its head is read and was HTTP).
    bool inBody() const {
        return state_ == State::body || state_ == State::chunkSize || state_ == State::chunkData || state_ == State::chunkEnd ||
               state_ == State::trailer;
    }

private:
    // passThrough: judged no more (a WebSocket, or a length Qt's parser refuses itself);
    // notHttp: the bytes read as no request line of HTTP/1.x.
    enum class State { headers, body, chunkSize, chunkData, chunkEnd, trailer, passThrough, notHttp, refused };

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

}  // namespace sandbox
