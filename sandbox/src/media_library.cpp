#include "sandbox/src/media_library.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QTcpSocket>

#include "sandbox/src/media_catalogue.h"
#include "sandbox/src/media_generator.h"
#include "sandbox/src/reply.h"

namespace sandbox {

QByteArray MediaLibrary::mimeFor(const QString& name) {
    if (name.endsWith(QLatin1String(".png"))) return "image/png";
    if (name.endsWith(QLatin1String(".pdf"))) return "application/pdf";
    if (name.endsWith(QLatin1String(".mp4"))) return "video/mp4";
    if (name.endsWith(QLatin1String(".webm"))) return "video/webm";
    if (name.endsWith(QLatin1String(".m3u8"))) return "application/vnd.apple.mpegurl";
    if (name.endsWith(QLatin1String(".ts"))) return "video/mp2t";
    return "application/octet-stream";
}

QStringList MediaLibrary::prepare(const QString& dir) {
    QStringList failed;
    // Several sandboxes may start at once over one media folder (the tests run side by side):
    // one makes what is missing while the others wait, then find it made.
    QDir().mkpath(dir);
    QLockFile lock(QDir(dir).filePath(QStringLiteral(".prepare.lock")));
    lock.setStaleLockTime(120000);
    lock.lock();
    // `recipe` names how a kept file was made: a file made another way is made again.
    const auto make = [&](const QString& name, const std::function<bool(const QString&)>& write, const QString& recipe = {}) {
        const QString path = QDir(dir).filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        const QString stamp = path + QStringLiteral(".recipe");
        if (!recipe.isEmpty()) {
            QFile kept(stamp);
            if (!kept.open(QIODevice::ReadOnly) || QString::fromUtf8(kept.readAll()) != recipe) QFile::remove(path);
        }
        bool ready = QFileInfo(path).size() > 0;
        if (!ready && write(path)) {
            ready = true;
            QFile out(stamp);
            if (!recipe.isEmpty() && out.open(QIODevice::WriteOnly | QIODevice::Truncate)) out.write(recipe.toUtf8());
        }
        if (ready) entries_.insert(name, Entry{path, mimeFor(name)});
        else failed << name;
    };
    for (const auto& picture : MediaCatalogue::pictures())
        // A picture kept from before is made again when its lettering changed (or the way it is
        // lettered: captions are now fitted to the picture's width).
        make(picture.name, [&](const QString& p) { return MediaGenerator::writePicture(picture, p); },
             QStringLiteral("fitted caption|%1|%2").arg(picture.title, picture.subtitle));
    for (const auto& document : MediaCatalogue::documents())
        // A page text changed since the file was made makes it again (highlights name its lines).
        make(document.name, [&](const QString& p) { return MediaGenerator::writeDocument(document, p); },
             QString::fromLatin1(QCryptographicHash::hash(document.pages.join(QLatin1Char('\f')).toUtf8(), QCryptographicHash::Md5).toHex()));
    for (const auto& video : MediaCatalogue::videos())
        make(video.name, [&](const QString& p) { return MediaGenerator::writeVideo(video, p); }, video.pipeline);
    const QString hls = MediaCatalogue::hlsFolder();
    const QStringList hlsFiles = MediaGenerator::writeHls(QDir(dir).filePath(hls));
    if (hlsFiles.isEmpty()) failed << hls + QStringLiteral("/index.m3u8");
    for (const QString& file : hlsFiles)
        entries_.insert(hls + QLatin1Char('/') + file, Entry{QDir(dir).filePath(hls + QLatin1Char('/') + file), mimeFor(file)});
    return failed;
}

std::optional<MediaLibrary::Entry> MediaLibrary::find(const QString& name) const {
    const auto it = entries_.constFind(name);
    if (it == entries_.constEnd()) return std::nullopt;
    return *it;
}

MediaLibrary::RangeResult MediaLibrary::parseRange(const QByteArray& header, qint64 size, ByteRange* range) {
    static const QRegularExpression single(QStringLiteral("^\\s*bytes\\s*=\\s*(\\d*)\\s*-\\s*(\\d*)\\s*$"));
    if (header.isEmpty()) return RangeResult::Whole;
    const auto m = single.match(QString::fromLatin1(header));
    if (!m.hasMatch()) return RangeResult::Whole;  // several ranges or another unit: send it all
    const QString a = m.captured(1), b = m.captured(2);
    if (a.isEmpty() && b.isEmpty()) return RangeResult::Whole;
    if (a.isEmpty()) {  // the last N bytes
        const qint64 n = b.toLongLong();
        if (n <= 0 || size == 0) return RangeResult::Unsatisfiable;
        *range = {qMax<qint64>(0, size - n), size - 1};
        return RangeResult::Partial;
    }
    const qint64 first = a.toLongLong();
    if (first >= size) return RangeResult::Unsatisfiable;
    qint64 last = b.isEmpty() ? size - 1 : qMin(b.toLongLong(), size - 1);
    if (last < first) return RangeResult::Whole;  // syntactically invalid: ignored as the standard says
    *range = {first, last};
    return RangeResult::Partial;
}

namespace {

// Keeps a responder alive, its reply unfinished, until the connection is gone.
class HeldResponder : public QObject {
public:
    HeldResponder(QHttpServerResponder&& responder, QTcpSocket* socket) : QObject(socket), responder_(std::move(responder)) {}

private:
    QHttpServerResponder responder_;
};

// The first offset of a "cut_at=<a>,<b>,…" list inside [first, end): the reply is cut there.
std::optional<qint64> cutInside(const QString& list, qint64 first, qint64 end) {
    std::optional<qint64> best;
    for (const QString& item : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 at = item.trimmed().toLongLong(&ok);
        if (ok && at > first && at < end && (!best || at < *best)) best = at;
    }
    return best;
}

// Announces the whole body, sends the bytes before the cut, then closes the connection: a
// download that drops mid-file.
void sendCut(Response& response, QByteArray body, QByteArray mime, Status status, QByteArray contentRange, qint64 keep) {
    response.takeOver([body, mime, status, contentRange, keep](QHttpServerResponder&& responder) {
        responder.writeStatusLine(status);
        responder.writeHeader("Content-Type", mime);
        responder.writeHeader("Accept-Ranges", "bytes");
        responder.writeHeader("Content-Length", QByteArray::number(body.size()));
        if (!contentRange.isEmpty()) responder.writeHeader("Content-Range", contentRange);
        responder.writeHeader("Connection", "close");
        responder.writeBody(QByteArray());  // ends the headers
        QTcpSocket* socket = responder.socket();
        socket->write(body.left(keep));
        new HeldResponder(std::move(responder), socket);
        socket->disconnectFromHost();  // sends what is queued, then closes
    });
}

}  // namespace

// GET /media/<name>[?cut_at=<offsets>]: the query switch cuts the reply at the first listed
// offset inside it, so a client resuming from the cut gets past it and meets the next one.
void MediaLibrary::serve(const Request& request, Response& response) const {
    const auto entry = find(request.params.value(QStringLiteral("*")));
    if (!entry) {
        reply::fail(response, Status::NotFound, QStringLiteral("no such media file"));
        return;
    }
    QFile file(entry->path);
    if (!file.open(QIODevice::ReadOnly)) {
        reply::fail(response, Status::InternalServerError, QStringLiteral("media file unreadable"));
        return;
    }
    const qint64 size = file.size();
    response.addHeader("Accept-Ranges", "bytes");
    ByteRange range{0, size - 1};
    QByteArray contentRange;
    switch (parseRange(request.header("Range"), size, &range)) {
    case RangeResult::Whole:
        range = {0, size - 1};
        response.setBody(file.readAll(), entry->mime);
        break;
    case RangeResult::Partial:
        file.seek(range.first);
        contentRange = QStringLiteral("bytes %1-%2/%3").arg(range.first).arg(range.last).arg(size).toLatin1();
        response.setBody(file.read(range.last - range.first + 1), entry->mime, Status::PartialContent);
        response.addHeader("Content-Range", contentRange);
        break;
    case RangeResult::Unsatisfiable:
        response.setBody({}, entry->mime, Status::RequestRangeNotSatisfiable);
        response.addHeader("Content-Range", QStringLiteral("bytes */%1").arg(size).toLatin1());
        return;
    }
    if (const auto cut = cutInside(request.queryValue(QStringLiteral("cut_at")), range.first, range.last + 1))
        sendCut(response, response.body(), entry->mime, response.status(), contentRange, *cut - range.first);
}

void MediaLibrary::serveHead(const Request& request, Response& response) const {
    const auto entry = find(request.params.value(QStringLiteral("*")));
    const QFileInfo info(entry ? entry->path : QString());
    if (!entry || !info.isFile()) return answerHead(response, Status::NotFound);
    answerHead(response, Status::Ok, entry->mime, info.size());
}

void MediaLibrary::answerHead(Response& response, Status status, QByteArray mime, qint64 length) {
    response.takeOver([status, mime, length](QHttpServerResponder&& responder) {
        responder.writeStatusLine(status);
        if (!mime.isEmpty()) responder.writeHeader("Content-Type", mime);
        responder.writeHeader("Content-Length", QByteArray::number(length));
        if (status == Status::Ok) responder.writeHeader("Accept-Ranges", "bytes");
        responder.writeBody(QByteArray());
    });
}

}  // namespace sandbox
