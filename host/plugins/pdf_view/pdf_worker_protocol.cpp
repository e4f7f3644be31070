/*
 * Turns requests and replies into QDataStream payloads and back, and puts each payload in a
 * length-prefixed frame. A request passes through encodeRequest and frame, then readFrame and
 * decodeRequest on the reader's side; the answer leaves through writeReply and comes back through
 * FrameReader::take and decodeReply. Nothing on the wire names a field, so each encoder and its
 * decoder must keep the same fields, types and order. A reply does not say which operation it
 * answers, so decodeReply needs the request that was asked.
 */
#include "host/plugins/pdf_view/pdf_worker_protocol.h"

#include <QDataStream>
#include <QIODevice>
#include <QtEndian>
#include <cmath>
#include <cstring>

namespace host::pdf_worker {

namespace {

// Set on every stream here, so the encoding does not follow the default of whichever Qt version is
// linked; both processes must agree on it.
constexpr auto kStreamVersion = QDataStream::Qt_6_4;
// No real page is larger than this many points on a side (PDF's own limit is 14,400 user units,
// which a UserUnit can stretch): anything beyond is a lie that would make layout overflow.
constexpr double kMaxPagePoints = 1.0e6;

// A side of zero passes; negative, infinite and NaN sides do not.
bool pdfWorkerSaneSize(const QSizeF& size) {
    return std::isfinite(size.width()) && std::isfinite(size.height()) && size.width() >= 0 && size.height() >= 0 &&
           size.width() <= kMaxPagePoints && size.height() <= kMaxPagePoints;
}

}  // namespace

QByteArray encodeRequest(const Request& request) {
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    out << quint8(request.op);
    switch (request.op) {
    case Op::open: out << request.path << request.password << request.maxPages; break;
    case Op::count: out << request.path; break;
    case Op::render: out << request.page << qint32(request.pixels.width()) << qint32(request.pixels.height()) << request.annotations; break;
    case Op::text: out << request.page; break;
    }
    return payload;
}

std::optional<Request> decodeRequest(const QByteArray& payload) {
    QDataStream in(payload);
    in.setVersion(kStreamVersion);
    // An empty payload leaves this at 0, which is no Op, so the switch below rejects it.
    quint8 op = 0;
    in >> op;
    Request request;
    request.op = Op(op);
    qint32 width = 0;
    qint32 height = 0;
    switch (request.op) {
    case Op::open: in >> request.path >> request.password >> request.maxPages; break;
    case Op::count: in >> request.path; break;
    case Op::render:
        in >> request.page >> width >> height >> request.annotations;
        request.pixels = QSize(width, height);
        break;
    case Op::text: in >> request.page; break;
    default: return std::nullopt;
    }
    // A cut payload spoils the status and a padded one is not at its end, so a count request with
    // one extra byte is refused.
    if (in.status() != QDataStream::Ok || !in.atEnd()) return std::nullopt;
    return request;
}

namespace {

// The image as it goes on the wire: 32-bit pixels in QtPdf's own order, rows without padding.
QImage pdfWireImage(const QImage& image) {
    return image.format() == QImage::Format_ARGB32 ? image : image.convertToFormat(QImage::Format_ARGB32);
}

// Everything of a reply but the pixels of its image, which follow it (a byte array's length is
// written before its bytes, so the two read back as one payload).
QByteArray pdfReplyHead(Op op, const Reply& reply, const QImage& image) {
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    out << reply.ok;
    // A failed reply ends after its reason; decodeReply likewise reads nothing but the error when
    // ok is false.
    if (!reply.ok) {
        out << reply.error;
        return payload;
    }
    switch (op) {
    case Op::open:
        out << reply.pageCount;
        // The number of sizes is not written separately: decodeReply reads pageCount pairs, so
        // pageSizes must hold exactly that many entries or the payload is refused.
        for (const QSizeF& size : reply.pageSizes) out << size.width() << size.height();
        break;
    case Op::count: out << reply.pageCount; break;
    // The last number is the length prefix of the byte array that decodeReply reads. A 2 x 3 image
    // gives 24 here, and its 24 pixel bytes must follow directly.
    case Op::render: out << qint32(image.width()) << qint32(image.height()) << quint32(image.sizeInBytes()); break;
    case Op::text: out << reply.text; break;
    }
    return payload;
}

// The view points into the image's own memory, so the caller must keep that image alive until the
// bytes are used.
QByteArrayView pdfReplyPixels(Op op, const Reply& reply, const QImage& image) {
    if (op != Op::render || !reply.ok) return {};
    return QByteArrayView(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
}

}  // namespace

QByteArray encodeReply(Op op, const Reply& reply) {
    const QImage image = pdfWireImage(reply.image);
    QByteArray payload = pdfReplyHead(op, reply, image);
    payload.append(pdfReplyPixels(op, reply, image));
    return payload;
}

bool writeReply(std::FILE* out, Op op, const Reply& reply) {
    const QImage image = pdfWireImage(reply.image);
    const QByteArray head = pdfReplyHead(op, reply, image);
    const QByteArrayView pixels = pdfReplyPixels(op, reply, image);
    char length[4];
    // The length covers head and pixels together: for a 2 x 3 image, 13 + 24 = 37, so the two
    // writes arrive as one frame.
    qToBigEndian(quint32(head.size() + pixels.size()), length);
    return std::fwrite(length, 1, 4, out) == 4 && std::fwrite(head.constData(), 1, size_t(head.size()), out) == size_t(head.size()) &&
           std::fwrite(pixels.data(), 1, size_t(pixels.size()), out) == size_t(pixels.size()) && std::fflush(out) == 0;
}

std::optional<Reply> decodeReply(const Request& asked, const QByteArray& payload, qint32 maxPages) {
    QDataStream in(payload);
    in.setVersion(kStreamVersion);
    Reply reply;
    in >> reply.ok;
    if (!reply.ok) {
        in >> reply.error;
    } else {
        switch (asked.op) {
        case Op::open: {
            in >> reply.pageCount;
            // Checked before the reserve below, so a made-up count cannot ask for a huge
            // allocation.
            if (reply.pageCount < 0 || reply.pageCount > maxPages) return std::nullopt;
            reply.pageSizes.reserve(reply.pageCount);
            // The status check ends the loop at the first missing size: a reply claiming 500 pages
            // but holding two stops on the third, and the final check refuses it.
            for (qint32 i = 0; i < reply.pageCount && in.status() == QDataStream::Ok; ++i) {
                double width = 0;
                double height = 0;
                in >> width >> height;
                if (!pdfWorkerSaneSize({width, height})) return std::nullopt;
                reply.pageSizes << QSizeF(width, height);
            }
            break;
        }
        case Op::count:
            in >> reply.pageCount;
            if (reply.pageCount < 0) return std::nullopt;
            break;
        case Op::render: {
            qint32 width = 0;
            qint32 height = 0;
            QByteArray pixels;
            in >> width >> height >> pixels;
            // The pixel count is worked out in 64 bits so large sides cannot overflow it; 4000 x
            // 3000 must bring exactly 48,000,000 bytes.
            if (QSize(width, height) != asked.pixels || pixels.size() != qint64(width) * height * 4) return std::nullopt;
            reply.image = QImage(width, height, QImage::Format_ARGB32);
            // Null when the memory could not be had or a side is zero; the copy below needs a real
            // buffer.
            if (reply.image.isNull()) return std::nullopt;
            // One block copy is enough because 32-bit rows have no padding.
            std::memcpy(reply.image.bits(), pixels.constData(), size_t(pixels.size()));
            // Painted often, converted once.
            reply.image.convertTo(QImage::Format_ARGB32_Premultiplied);
            break;
        }
        case Op::text: in >> reply.text; break;
        }
    }
    if (in.status() != QDataStream::Ok || !in.atEnd()) return std::nullopt;
    return reply;
}

QByteArray frame(const QByteArray& payload) {
    QByteArray framed(4, Qt::Uninitialized);
    qToBigEndian(quint32(payload.size()), framed.data());
    return framed + payload;
}

// Call it until it returns nothing, then ask broken() whether more bytes may help. A zero-length
// frame still counts and gives an empty payload.
std::optional<QByteArray> FrameReader::take() {
    if (broken_ || buffer_.size() < 4) return std::nullopt;
    const quint32 length = qFromBigEndian<quint32>(buffer_.constData());
    if (length > max_) {
        broken_ = true;
        buffer_.clear();
        return std::nullopt;
    }
    // A partial frame stays in the buffer for the next append: a payload of 10 bytes is taken only
    // once 14 have arrived.
    if (buffer_.size() < 4 + qint64(length)) return std::nullopt;
    QByteArray payload = buffer_.mid(4, length);
    buffer_.remove(0, 4 + length);
    return payload;
}

std::optional<QByteArray> readFrame(std::FILE* in, qint32 maxBytes) {
    char header[4];
    if (std::fread(header, 1, 4, in) != 4) return std::nullopt;
    const quint32 length = qFromBigEndian<quint32>(header);
    // Refused before the payload is allocated. The caller gets the same empty result for an
    // oversized frame, a cut one and the end of input.
    if (length > quint32(maxBytes)) return std::nullopt;
    QByteArray payload(qsizetype(length), Qt::Uninitialized);
    if (length > 0 && std::fread(payload.data(), 1, length, in) != length) return std::nullopt;
    return payload;
}

}  // namespace host::pdf_worker
