/*
 * Turns an address into a decoded picture by trying decoded images in memory, then the bytes on
 * disk, then an HTTP request. The coroutine load() handles the memory step and the decoding, and
 * awaits bytesFor() for the other two. Memory entries are keyed by address and decode size but
 * disk files by address alone, so a stored download serves several sizes.
 */
#include "app/widgets/network_image_cache.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

#include "app/helpers/http/http_transport.h"

NetworkImageCache& NetworkImageCache::instance() {
    // Allocated once and not deleted, so it is not torn down during static destruction at exit.
    static auto* cache = new NetworkImageCache;
    return *cache;
}

// The limit is counted in KiB, the unit of the cost passed to insert(): 65536 of them are 64 MiB.
NetworkImageCache::NetworkImageCache() : memory_(64 * 1024) {}

QString NetworkImageCache::folder() const {
    if (!folder_.isEmpty()) return folder_;
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/image_cache");
}

void NetworkImageCache::setFolder(const QString& folder) { folder_ = folder; }

QString NetworkImageCache::fileFor(const QString& url) const {
    // The name is a digest of the address: nothing from the server reaches the file system.
    const QByteArray digest = QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha1).toHex();
    return folder() + QLatin1Char('/') + QString::fromLatin1(digest);
}

QCoro::Task<QByteArray> NetworkImageCache::bytesFor(QString url) {
    const QString file = fileFor(url);
    QFile cached(file);
    // An existing file answers at once, without a request.
    if (cached.open(QIODevice::ReadOnly)) co_return cached.readAll();
    HttpRequest request;
    request.url = QUrl(url);
    HttpCallPtr call(HttpTransport::current().start(request));
    auto finished = call->untilFinished();
    co_await finished;
    QByteArray body;
    try {
        const HttpReply reply = call->takeResult();
        // A failed reply returns before the write below, so it leaves no file and a later load
        // asks again.
        if (!reply.isSuccess()) co_return QByteArray();
        body = reply.body;
    } catch (const std::exception&) {
        co_return QByteArray();
    }
    QDir().mkpath(folder());
    // QSaveFile puts the finished file in place only on commit, so a reader does not meet a
    // half-written one. If the disk refuses, the body is still returned.
    QSaveFile out(file);
    if (out.open(QIODevice::WriteOnly)) {
        out.write(body);
        out.commit();
    }
    co_return body;
}

QCoro::Task<QImage> NetworkImageCache::load(QString url, int decodeWidth, int decodeHeight) {
    const QUrl parsed(url);
    if (parsed.scheme() != QLatin1String("http") && parsed.scheme() != QLatin1String("https")) co_return QImage();
    const QString key = QStringLiteral("%1@%2x%3").arg(url).arg(decodeWidth).arg(decodeHeight);
    if (const QImage* hit = memory_.object(key)) co_return *hit;
    auto fetch = bytesFor(url);
    const QByteArray bytes = co_await std::move(fetch);
    if (bytes.isEmpty()) co_return QImage();
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    const QSize natural = reader.size();
    if (natural.isValid() && (decodeWidth > 0 || decodeHeight > 0)) {
        QSize target = natural;
        // The picture is fitted into the box with its proportions kept; 1 << 20 leaves the other
        // side practically unbounded. A 1600 × 900 picture with width 400 and height 0 becomes 400
        // × 225.
        if (decodeWidth > 0 && decodeHeight > 0) target = natural.scaled(decodeWidth, decodeHeight, Qt::KeepAspectRatio);
        else if (decodeWidth > 0) target = natural.scaled(decodeWidth, 1 << 20, Qt::KeepAspectRatio);
        else target = natural.scaled(1 << 20, decodeHeight, Qt::KeepAspectRatio);
        // Only shrinking is requested: a picture 300 wide asked for at 400 is decoded at 300.
        if (target.width() < natural.width()) reader.setScaledSize(target);
    }
    QImage image = reader.read();
    if (image.isNull()) co_return QImage();
    // The cache owns this copy and may drop it at once if it is too large, so the local image is
    // returned instead. At 4 bytes a pixel, 400 × 225 is 360000 bytes and costs 351 + 1; the extra
    // 1 keeps tiny images from counting as free.
    memory_.insert(key, new QImage(image), int(image.sizeInBytes() / 1024) + 1);
    co_return image;
}

void NetworkImageCache::load(const QUrl& url, int decodeWidth, QObject* receiver, std::function<void(const QImage&)> done) {
    // The callback form runs the load to its end even when nobody awaits it; the receiver guard
    // keeps a closed view from being called.
    QPointer<QObject> guard(receiver);
    load(url.toString(QUrl::FullyEncoded), decodeWidth, 0).then([guard, done = std::move(done)](const QImage& image) {
        if (guard) done(image);
    });
}
