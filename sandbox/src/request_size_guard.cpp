#include "sandbox/src/request_size_guard.h"

#include <QTimer>
#include <algorithm>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace sandbox {

namespace {

// The value of a header in a block of header lines (case-insensitive name); empty when absent.
QByteArray headerValue(const QByteArray& head, const QByteArray& name) {
    for (const QByteArray& line : head.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) continue;
        if (line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0) return line.mid(colon + 1).trimmed();
    }
    return {};
}

}  // namespace

bool RequestSizeGuard::BodyBudget::take(qint64 bytes) {
    if (bytes > limit_ - inFlight_) return false;
    inFlight_ += bytes;
    return true;
}

void RequestSizeGuard::BodyBudget::give(qint64 bytes) {
    inFlight_ = std::max<qint64>(0, inFlight_ - bytes);
#ifdef __GLIBC__
    // Once no body is in flight, the heap the large ones used goes back to the system (after the
    // request's handler has let go of its copy), instead of staying with the process for good.
    if (inFlight_ == 0 && bytes >= kTrimAfterBytes) QTimer::singleShot(0, [] { malloc_trim(0); });
#endif
}

RequestSizeGuard::BodyBudget& RequestSizeGuard::sharedBudget() {
    static BodyBudget budget(kMaxBodiesInFlightBytes);
    return budget;
}

bool RequestSizeGuard::holdForBody(qint64 bytes) {
    if (!budget_->take(bytes)) {
        releaseBody();
        refuse(Verdict::busy);
        return false;
    }
    held_ += bytes;
    return true;
}

void RequestSizeGuard::releaseBody() {
    if (held_ > 0) budget_->give(held_);
    held_ = 0;
}

RequestSizeGuard::Verdict RequestSizeGuard::refuse(Verdict verdict) {
    releaseBody();
    state_ = State::refused;
    verdict_ = verdict;
    head_.clear();
    return verdict_;
}

RequestSizeGuard::Verdict RequestSizeGuard::feed(const char* data, qint64 size) {
    qint64 at = 0;
    while (at < size && state_ != State::refused && state_ != State::passThrough && state_ != State::notHttp) {
        const char* p = data + at;
        const qint64 n = size - at;
        switch (state_) {
        case State::headers: at += readHeaders(p, n); break;
        case State::body: {
            const qint64 take = std::min(n, remaining_);
            remaining_ -= take;
            at += take;
            if (remaining_ == 0) {
                state_ = State::headers;
                releaseBody();
            }
            break;
        }
        case State::chunkSize: at += readChunkSize(p, n); break;
        case State::chunkData: {
            const qint64 take = std::min(n, remaining_);
            remaining_ -= take;
            at += take;
            if (remaining_ == 0) {
                state_ = State::chunkEnd;
                remaining_ = 2;  // the CRLF after the chunk
            }
            break;
        }
        case State::chunkEnd: {
            const qint64 take = std::min(n, remaining_);
            remaining_ -= take;
            at += take;
            if (remaining_ == 0) state_ = State::chunkSize;
            break;
        }
        case State::trailer: at += readTrailer(p, n); break;
        case State::passThrough:
        case State::notHttp:
        case State::refused: break;
        }
    }
    return verdict_;
}

qint64 RequestSizeGuard::readHeaders(const char* data, qint64 size) {
    // Blank lines before a request line are allowed (RFC 9112, 2.2).
    if (head_.isEmpty()) {
        qint64 skipped = 0;
        while (skipped < size && (data[skipped] == '\r' || data[skipped] == '\n')) ++skipped;
        if (skipped > 0) return skipped;
    }
    const qsizetype before = head_.size();
    const qint64 room = kMaxHeaderBytes - before;
    head_.append(data, qsizetype(std::min(size, room + 4)));
    const qsizetype end = head_.indexOf("\r\n\r\n", std::max<qsizetype>(0, before - 3));
    if (end < 0) {
        if (head_.size() > kMaxHeaderBytes) {
            const QList<QByteArray> parts = head_.left(head_.indexOf('\n')).trimmed().split(' ');
            if (parts.size() == 3 && parts[2].startsWith("HTTP/1.")) refuse(Verdict::headersTooLarge);
            else state_ = State::notHttp;
        }
        return head_.size() - before;
    }
    const qint64 consumed = end + 4 - before;
    head_.truncate(end + 2);
    startBody();
    return consumed;
}

void RequestSizeGuard::startBody() {
    const QByteArray head = head_;
    head_.clear();
    chunkedTotal_ = 0;
    // Anything but "METHOD target HTTP/1.x" means this guard lost its place in the stream (or
    // the client speaks no HTTP/1.1): it stops judging rather than refuse a request wrongly, and
    // the connection is left to the deadline of a head that never ends.
    const QByteArray requestLine = head.left(head.indexOf('\n')).trimmed();
    const QList<QByteArray> parts = requestLine.split(' ');
    if (parts.size() != 3 || !parts[2].startsWith("HTTP/1.")) {
        state_ = State::notHttp;
        return;
    }
    if (!headerValue(head, "upgrade").isEmpty()) {
        state_ = State::passThrough;  // a WebSocket from here on: frames, not requests
        return;
    }
    if (headerValue(head, "transfer-encoding").toLower().contains("chunked")) {
        state_ = State::chunkSize;
        return;
    }
    const QByteArray length = headerValue(head, "content-length");
    bool ok = false;
    const qint64 announced = length.isEmpty() ? 0 : length.toLongLong(&ok);
    if (!length.isEmpty() && (!ok || announced < 0)) {
        // Not a length Qt's parser takes either: it refuses the request itself.
        state_ = State::passThrough;
        return;
    }
    if (announced > maxBody_) {
        refuse(Verdict::bodyTooLarge);
        return;
    }
    if (announced > 0 && !holdForBody(announced)) return;
    remaining_ = announced;
    state_ = remaining_ > 0 ? State::body : State::headers;
}

qint64 RequestSizeGuard::readChunkSize(const char* data, qint64 size) {
    const qsizetype newline = QByteArray::fromRawData(data, qsizetype(size)).indexOf('\n');
    const qint64 take = newline < 0 ? size : newline + 1;
    head_.append(data, qsizetype(take));
    if (head_.size() > kMaxHeaderBytes) {
        refuse(Verdict::headersTooLarge);
        return take;
    }
    if (newline < 0) return take;
    const QByteArray digits = head_.left(head_.indexOf(';') >= 0 ? head_.indexOf(';') : head_.size()).trimmed();
    head_.clear();
    bool ok = false;
    const qint64 chunk = digits.toLongLong(&ok, 16);
    if (!ok || chunk < 0) {
        refuse(Verdict::badChunk);
        return take;
    }
    if (chunk == 0) {
        state_ = State::trailer;
        return take;
    }
    chunkedTotal_ += chunk;
    if (chunk > maxBody_ || chunkedTotal_ > maxBody_) {
        refuse(Verdict::bodyTooLarge);
        return take;
    }
    if (!holdForBody(chunk)) return take;
    remaining_ = chunk;
    state_ = State::chunkData;
    return take;
}

qint64 RequestSizeGuard::readTrailer(const char* data, qint64 size) {
    // Trailer lines end with an empty line; without trailers that is the CRLF right after "0".
    const qsizetype before = head_.size();
    head_.append(data, qsizetype(std::min<qint64>(size, kMaxHeaderBytes)));
    qsizetype end = -1;
    if (head_.startsWith("\r\n")) end = 0;
    else if (const qsizetype at = head_.indexOf("\r\n\r\n"); at >= 0) end = at + 2;
    if (end < 0) {
        if (head_.size() > kMaxHeaderBytes) refuse(Verdict::headersTooLarge);
        return head_.size() - before;
    }
    const qint64 consumed = end + 2 - before;
    head_.clear();
    state_ = State::headers;
    releaseBody();
    return consumed;
}

}  // namespace sandbox
