// A lecture video of any size, generated while it is sent: GET /generated-media/video/<name>.mp4
// with byte ranges (200 whole, 206 for one range, 416 past the end). Nothing is stored, so a
// 200 MB file costs no disk and no memory. Query switches for tests and benchmarks:
//   size=<bytes>          the file's length (default 200 MiB, at most 8 GiB)
//   cut_at=<a>,<b>,…      the connection is dropped when the body reaches one of these offsets
//                         (only offsets after the reply's first byte count, so a client that
//                         resumes from a cut gets past it and is cut at the next one). By
//                         default the server closes its side once every byte before the cut
//                         has been sent, so the client holds exactly <a> bytes whatever the
//                         timing;
//   cut_mode=reset        drop with a TCP reset instead (bytes still in flight may be lost)
//   ignore_range=1        ranges are ignored and the whole file is sent with 200
// The bytes depend only on their offset, so every reply of one size agrees with every other.
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <optional>

#include "sandbox/src/connection_reset.h"
#include "sandbox/src/media_library.h"
#include "sandbox/src/reply.h"
#include "sandbox/src/sandbox_server.h"

using namespace sandbox;

namespace {

constexpr qint64 kDefaultSize = 200LL * 1024 * 1024;
constexpr qint64 kMaxSize = 8LL * 1024 * 1024 * 1024;
constexpr qint64 kChunk = 256 * 1024;
constexpr qint64 kHighWater = 2 * 1024 * 1024;
constexpr int kPatternBytes = 64 * 1024;

// The fixed start of the file: an ISO media "ftyp" box and the header of one "mdat" box that
// holds the rest.
QByteArray fileHead(qint64 size) {
    QByteArray head;
    const auto be32 = [&head](quint32 v) {
        for (int shift = 24; shift >= 0; shift -= 8) head.append(char((v >> shift) & 0xFF));
    };
    be32(32);
    head.append("ftypisom", 8);
    be32(0x200);
    head.append("isomiso2avc1mp41", 16);
    be32(size - 32 > 0xFFFFFFFFLL ? 1 : quint32(qMax<qint64>(size - 32, 8)));
    head.append("mdat", 4);
    return head;
}

const QByteArray& pattern() {
    static const QByteArray bytes = [] {
        QByteArray out(kPatternBytes, Qt::Uninitialized);
        quint32 x = 0x9E3779B9u;
        for (int i = 0; i < kPatternBytes; ++i) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            out[i] = char(x & 0xFF);
        }
        return out;
    }();
    return bytes;
}

// Bytes [from, from + length) of the generated file of `size` bytes.
QByteArray bytesAt(qint64 from, qint64 length, qint64 size) {
    QByteArray out;
    out.reserve(length);
    const QByteArray head = fileHead(size);
    qint64 at = from;
    const qint64 end = from + length;
    while (at < end && at < head.size()) out.append(head.at(at++));
    const QByteArray& p = pattern();
    while (at < end) {
        const qint64 index = at % kPatternBytes;
        const qint64 n = qMin<qint64>(end - at, kPatternBytes - index);
        out.append(p.constData() + index, n);
        at += n;
    }
    return out;
}

// Sends one reply's body in chunks as the socket drains; lives as a child of the socket.
class GeneratedBody : public QObject {
public:
    GeneratedBody(QHttpServerResponder&& responder, qint64 first, qint64 end, qint64 size, std::optional<qint64> cut,
                  bool resetAtCut)
        : QObject(responder.socket()), responder_(std::move(responder)), socket_(responder_->socket()),
          next_(first), end_(end), size_(size), cut_(cut), resetAtCut_(resetAtCut) {
        connect(socket_, &QTcpSocket::bytesWritten, this, [this] { pump(); });
    }
    void begin() { QTimer::singleShot(0, this, [this] { pump(); }); }

private:
    void pump() {
        if (!socket_ || socket_->state() != QAbstractSocket::ConnectedState) return;
        while (socket_->bytesToWrite() < kHighWater && next_ < end_) {
            const qint64 stop = cut_ ? qMin(end_, *cut_) : end_;
            if (next_ >= stop) break;
            const qint64 n = qMin(kChunk, stop - next_);
            socket_->write(bytesAt(next_, n, size_));
            next_ += n;
        }
        if (cut_ && next_ >= *cut_ && next_ < end_) {
            // Everything before the cut is on its way; then the connection drops.
            if (!resetAtCut_) {
                cut_.reset();
                next_ = end_;
                closing_ = true;
                socket_->disconnectFromHost();  // sends what is queued, then closes
                return;
            }
            if (socket_->bytesToWrite() > 0) return;
            QPointer<QTcpSocket> socket = socket_;
            QTimer::singleShot(20, socket, [socket] { resetConnection(socket); });
            cut_.reset();
            next_ = end_;
            closing_ = true;
            return;
        }
        if (next_ >= end_ && !closing_) {
            closing_ = true;
            socket_->disconnectFromHost();
        }
    }

    std::optional<QHttpServerResponder> responder_;
    QPointer<QTcpSocket> socket_;
    qint64 next_;
    qint64 end_;
    qint64 size_;
    std::optional<qint64> cut_;
    bool resetAtCut_;
    bool closing_ = false;
};

std::optional<qint64> firstCutAfter(const QString& list, qint64 first, qint64 end) {
    std::optional<qint64> best;
    for (const QString& item : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 at = item.trimmed().toLongLong(&ok);
        if (!ok || at <= first || at >= end) continue;
        if (!best || at < *best) best = at;
    }
    return best;
}

}  // namespace

SANDBOX_ROUTES(generated_media) {
    server.router().add("GET", "/generated-media/video/:file", [](const Request& q, Response& r) {
        const QString file = q.params.value(QStringLiteral("file"));
        if (!file.endsWith(QLatin1String(".mp4"))) return reply::fail(r, Status::NotFound, QStringLiteral("no such media file"));
        qint64 size = kDefaultSize;
        if (const QString asked = q.queryValue(QStringLiteral("size")); !asked.isEmpty()) {
            bool ok = false;
            size = asked.toLongLong(&ok);
            if (!ok || size < 64 || size > kMaxSize)
                return reply::fail(r, Status::BadRequest, QStringLiteral("size must be between 64 bytes and 8 GiB"));
        }
        const bool ignoreRange = q.queryValue(QStringLiteral("ignore_range")) == QLatin1String("1");
        MediaLibrary::ByteRange range{0, size - 1};
        const auto kind = ignoreRange ? MediaLibrary::RangeResult::Whole : MediaLibrary::parseRange(q.header("Range"), size, &range);
        if (kind == MediaLibrary::RangeResult::Unsatisfiable) {
            r.setBody({}, "video/mp4", Status::RequestRangeNotSatisfiable);
            r.addHeader("Content-Range", QStringLiteral("bytes */%1").arg(size).toLatin1());
            return;
        }
        if (kind == MediaLibrary::RangeResult::Whole) range = {0, size - 1};
        const bool partial = kind == MediaLibrary::RangeResult::Partial;
        const qint64 first = range.first;
        const qint64 end = range.last + 1;
        const auto cut = firstCutAfter(q.queryValue(QStringLiteral("cut_at")), first, end);
        const bool resetAtCut = q.queryValue(QStringLiteral("cut_mode")) == QLatin1String("reset");
        r.takeOver([=](QHttpServerResponder&& responder) {
            responder.writeStatusLine(partial ? Status::PartialContent : Status::Ok);
            responder.writeHeader("Content-Type", "video/mp4");
            responder.writeHeader("Accept-Ranges", "bytes");
            responder.writeHeader("Content-Length", QByteArray::number(end - first));
            if (partial)
                responder.writeHeader("Content-Range", QStringLiteral("bytes %1-%2/%3").arg(first).arg(end - 1).arg(size).toLatin1());
            responder.writeHeader("Connection", "close");
            responder.writeBody(QByteArray());  // ends the headers
            auto* body = new GeneratedBody(std::move(responder), first, end, size, cut, resetAtCut);
            body->begin();
        });
    });
}
