#pragma once
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <cstdio>
#include <optional>

// What the program and its PDF reader process say to each other over the reader's standard
// input and output. Every message is a frame: its length as 4 bytes (big-endian), then that many
// bytes written with QDataStream. The reader answers one request at a time, in order, so a reply
// carries no name of its own: the program knows what it asked.
//
// Both sides bound what they read. The reader's replies are read as if they came from the
// document itself (a file that took the reader over could write anything), so sizes, counts and
// pixels are checked before they are used.
namespace host::pdf_worker {

enum class Op : quint8 {
    open = 1,  // path, password, maxPages -> pageCount, pageSizes (points)
    count = 2, // path -> pageCount
    render = 3, // page, pixels, annotations -> image
    text = 4,  // page -> text
};

struct Request {
    Op op = Op::open;
    QString path;
    QString password;
    qint32 maxPages = 0;
    qint32 page = 0;
    QSize pixels;
    bool annotations = false;

    static Request opening(QString path, QString password, qint32 maxPages) {
        Request r;
        r.path = std::move(path);
        r.password = std::move(password);
        r.maxPages = maxPages;
        return r;
    }
    static Request counting(QString path) {
        Request r;
        r.op = Op::count;
        r.path = std::move(path);
        return r;
    }
    static Request drawing(qint32 page, QSize pixels, bool annotations) {
        Request r;
        r.op = Op::render;
        r.page = page;
        r.pixels = pixels;
        r.annotations = annotations;
        return r;
    }
    static Request reading(qint32 page) {
        Request r;
        r.op = Op::text;
        r.page = page;
        return r;
    }
};

struct Reply {
    bool ok = false;
    QString error;
    // The program's own note, never on the wire: the reader stopped (over an earlier request)
    // before this one reached it, so asking a fresh reader may still succeed.
    bool notSent = false;
    qint32 pageCount = 0;
    QList<QSizeF> pageSizes;
    QImage image;
    QString text;
};

// The most a request frame may hold: a path and a password.
inline constexpr qint32 kMaxRequestBytes = 64 * 1024;
// The largest page image drawn (64 MB of pixels), and the most of a page's text handed back: no
// page of a real document holds a million characters.
inline constexpr qint64 kMaxRenderPixels = 16 * 1024 * 1024;
inline constexpr qsizetype kMaxPageTextChars = 1024 * 1024;
// The most a reply frame may hold: the largest image, or the text, or the sizes of many pages.
inline constexpr qint64 kMaxReplyBytes = kMaxRenderPixels * 4 + 8 * 1024 * 1024;

QByteArray encodeRequest(const Request& request);
std::optional<Request> decodeRequest(const QByteArray& payload);

QByteArray encodeReply(Op op, const Reply& reply);
// The same framed on `out`, a page image's pixels written from the image itself (no copy of
// tens of MB inside the reader's memory cap); false when the stream refused it.
bool writeReply(std::FILE* out, Op op, const Reply& reply);
// The reply to `asked`, or nothing when it does not fit it: more pages than `maxPages`, a page
// size that is no size, an image of another size than asked, a cut or padded payload.
std::optional<Reply> decodeReply(const Request& asked, const QByteArray& payload, qint32 maxPages);

// The frame around a payload.
QByteArray frame(const QByteArray& payload);

// Frames out of a byte stream that arrives in pieces. A frame longer than the limit breaks the
// stream for good: nothing after it can be trusted to start where a frame starts.
class FrameReader {
public:
    explicit FrameReader(qint64 maxFrameBytes) : max_(maxFrameBytes) {}
    void append(const QByteArray& bytes) { buffer_ += bytes; }
    // The next whole frame's payload, when one has arrived.
    std::optional<QByteArray> take();
    bool broken() const { return broken_; }

private:
    qint64 max_;
    QByteArray buffer_;
    bool broken_ = false;
};

// One frame's payload from a blocking stream (the reader's input); nothing at its end or past
// `maxBytes`.
std::optional<QByteArray> readFrame(std::FILE* in, qint32 maxBytes);

}  // namespace host::pdf_worker
