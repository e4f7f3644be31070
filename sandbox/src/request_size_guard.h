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
    // The bytes of request bodies in flight on all connections together, against one limit: a
    // body holds its size (and Qt's copies of it) until its request is handled, so each one that
    // is legal alone must not add up to more than the server's memory with the others.
    class BodyBudget {
    public:
        explicit BodyBudget(qint64 limit) : limit_(limit) {}
        // Takes `bytes` for a body, or refuses when they would pass the limit.
        bool take(qint64 bytes);
        void give(qint64 bytes);
        qint64 inFlight() const { return inFlight_; }

    private:
        static constexpr qint64 kTrimAfterBytes = 1024 * 1024;
        qint64 limit_;
        qint64 inFlight_ = 0;
    };
    // Two of the largest bodies at once.
    static constexpr qint64 kMaxBodiesInFlightBytes = 64LL * 1024 * 1024;
    // The one budget of the process's connections.
    static BodyBudget& sharedBudget();

    // The largest body taken, as large as the largest reply the program itself accepts.
    static constexpr qint64 kMaxBodyBytes = 32LL * 1024 * 1024;
    // The largest request line plus headers (and chunk trailers).
    static constexpr qint64 kMaxHeaderBytes = 64 * 1024;

    enum class Verdict {
        ok,               // nothing to refuse so far
        bodyTooLarge,     // answer 413
        headersTooLarge,  // answer 431
        badChunk,         // answer 400: Qt's parser would give up on it without an answer
        busy,             // answer 503: the bodies in flight already hold the shared budget
    };

    explicit RequestSizeGuard(qint64 maxBodyBytes = kMaxBodyBytes, BodyBudget* budget = &sharedBudget())
        : maxBody_(maxBodyBytes), budget_(budget) {}
    ~RequestSizeGuard() { releaseBody(); }
    RequestSizeGuard(const RequestSizeGuard&) = delete;
    RequestSizeGuard& operator=(const RequestSizeGuard&) = delete;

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
    // Takes `bytes` more of the shared budget for the current body; false (and refused) when full.
    bool holdForBody(qint64 bytes);
    // The current body is over (or the connection goes): its share of the budget is given back.
    void releaseBody();

    qint64 maxBody_;
    BodyBudget* budget_;
    qint64 held_ = 0;         // bytes of the shared budget the current body holds
    State state_ = State::headers;
    Verdict verdict_ = Verdict::ok;
    QByteArray head_;         // the headers (or chunk line, trailer) read so far
    qint64 remaining_ = 0;    // bytes left of the body or of the current chunk
    qint64 chunkedTotal_ = 0; // chunk bytes of the current body so far
};

}  // namespace sandbox
