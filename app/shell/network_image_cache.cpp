/*
 * Answers a picture request from the nearest place that has it: decoded pictures in memory, then
 * the raw bytes on disk, then the network. A load awaits the bytes, decodes them near the wanted
 * size and keeps the result in memory, while the disk copy stays undecoded and so serves every
 * size. Failures come back as a null image or empty bytes and leave nothing stored. Both steps are
 * coroutines that may outlive the cache, so they check it again after each wait.
 */
#include "app/shell/network_image_cache.h"
#include "app/core/signal_wait.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>
#include <QCoroSignal>
#include <memory>

#include "app/helpers/http/http_transport.h"
#include "app/services/cache/account_tag.h"
#include "app/services/storage/preferences.h"
#include "app/services/storage/private_folder.h"
#include "app/services/storage/secure_token_store.h"

// Costs are counted in KiB, so the limit of 64 * 1024 is 64 MiB of decoded pixels. A token change
// that leaves a usable token keeps the pictures.
NetworkImageCache::NetworkImageCache(QObject* parent) : ImageLoader(parent), memory_(64 * 1024) {
    connect(&SecureTokenStore::instance(), &SecureTokenStore::tokenChanged, this, [this] {
        if (AccountTag::usableToken(Preferences::instance().getString(QStringLiteral("token")).value_or(QString())).isEmpty()) clearAll();
    });
}

void NetworkImageCache::clearAll() {
    clearMemory();
    QDir dir(folder());
    for (const QFileInfo& file : dir.entryInfoList(QDir::Files | QDir::Hidden)) QFile::remove(file.filePath());
}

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
    if (cached.open(QIODevice::ReadOnly)) co_return cached.readAll();
    HttpRequest request;
    request.url = QUrl(url);
    // Streamed, so the views can fill their loading ring as the bytes arrive.
    std::unique_ptr<HttpStreamCall, void (*)(HttpStreamCall*)> call(HttpTransport::current().startStream(request), [](HttpStreamCall* c) {
        if (!c) return;
        if (!c->isDone()) c->abort();
        c->deleteLater();
    });
    QPointer<NetworkImageCache> self(this);
    // Shared with the signal handlers below; a total of -1 means the length is not known.
    auto received = std::make_shared<QByteArray>();
    auto total = std::make_shared<qint64>(-1);
    HttpStreamCall* stream = call.get();
    connect(stream, &HttpStreamCall::headReceived, stream, [stream, total] {
        bool ok = false;
        const qint64 length = stream->headers().value("Content-Length").toLongLong(&ok);
        if (ok && length > 0) *total = length;
    });
    const QUrl address(url);
    connect(stream, &HttpStreamCall::bodyReceived, stream, [self, stream, received, total, address](const QByteArray& bytes) {
        received->append(bytes);
        // The body of an error answer is collected too, but does not count as progress.
        if (self && stream->statusCode() >= 200 && stream->statusCode() < 300)
            emit self->downloadProgress(address, received->size(), std::max(*total, qint64(-1)));
    });
    // A call that has already ended would not signal again, and waiting for it would never finish.
    if (!stream->isDone()) {
        SignalWait ended(stream, &HttpStreamCall::ended);
        co_await ended;
    }
    if (!stream->errorText().isEmpty() || stream->statusCode() < 200 || stream->statusCode() >= 300) co_return QByteArray();
    QByteArray body = *received;
    if (!self) co_return body;  // the cache is gone: nothing is kept
    PrivateFolder::ensure(self->folder());
    // The file appears under its final name only at commit, so a reader never finds a half-written
    // picture.
    QSaveFile out(file);
    if (out.open(QIODevice::WriteOnly)) {
        out.write(body);
        out.commit();
    }
    co_return body;
}

QCoro::Task<QImage> NetworkImageCache::load(QUrl parsed, QSize targetSize) {
    if (parsed.scheme() != QLatin1String("http") && parsed.scheme() != QLatin1String("https")) co_return QImage();
    const QString url = parsed.toString(QUrl::FullyEncoded);
    const int decodeWidth = std::max(0, targetSize.width());
    const int decodeHeight = std::max(0, targetSize.height());
    // The size is part of the key: one address asked for at two sizes makes two entries.
    const QString key = QStringLiteral("%1@%2x%3").arg(url).arg(decodeWidth).arg(decodeHeight);
    if (const QImage* hit = memory_.object(key)) co_return *hit;
    QPointer<NetworkImageCache> self(this);
    auto fetch = bytesFor(url);
    const QByteArray bytes = co_await std::move(fetch);
    if (!self || bytes.isEmpty()) co_return QImage();
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    const QSize natural = reader.size();
    // A side of 0 is left free: its huge bound of 1 << 20 lets the other side decide. A 1000x500
    // picture asked for at 200x0 is decoded at 200x100.
    if (natural.isValid() && (decodeWidth > 0 || decodeHeight > 0)) {
        QSize target = natural;
        if (decodeWidth > 0 && decodeHeight > 0) target = natural.scaled(decodeWidth, decodeHeight, Qt::KeepAspectRatio);
        else if (decodeWidth > 0) target = natural.scaled(decodeWidth, 1 << 20, Qt::KeepAspectRatio);
        else target = natural.scaled(1 << 20, decodeHeight, Qt::KeepAspectRatio);
        // Only ever scaled down: a picture 100 wide asked for at 200 is decoded at its own size.
        if (target.width() < natural.width()) reader.setScaledSize(target);
    }
    QImage image = reader.read();
    if (image.isNull()) co_return QImage();
    // The cache owns the new copy and may delete it at once if it exceeds the limit, so the local
    // image is what gets returned. A picture of 80000 bytes costs 78 + 1 = 79.
    self->memory_.insert(key, new QImage(image), int(image.sizeInBytes() / 1024) + 1);
    co_return image;
}
