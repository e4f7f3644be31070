#include "sandbox/src/media_library.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "sandbox/src/media_catalogue.h"
#include "sandbox/src/media_generator.h"
#include "sandbox/src/reply.h"

namespace sandbox {

QByteArray MediaLibrary::mimeFor(const QString& name) {
    if (name.endsWith(QLatin1String(".png"))) return "image/png";
    if (name.endsWith(QLatin1String(".pdf"))) return "application/pdf";
    if (name.endsWith(QLatin1String(".mp4"))) return "video/mp4";
    if (name.endsWith(QLatin1String(".webm"))) return "video/webm";
    return "application/octet-stream";
}

QStringList MediaLibrary::prepare(const QString& dir) {
    QStringList failed;
    const auto make = [&](const QString& name, const std::function<bool(const QString&)>& write) {
        const QString path = QDir(dir).filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (QFileInfo(path).size() > 0 || write(path)) entries_.insert(name, Entry{path, mimeFor(name)});
        else failed << name;
    };
    for (const auto& picture : MediaCatalogue::pictures())
        make(picture.name, [&](const QString& p) { return MediaGenerator::writePicture(picture, p); });
    for (const auto& document : MediaCatalogue::documents())
        make(document.name, [&](const QString& p) { return MediaGenerator::writeDocument(document, p); });
    for (const auto& video : MediaCatalogue::videos())
        make(video.name, [&](const QString& p) { return MediaGenerator::writeVideo(video, p); });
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
    switch (parseRange(request.header("Range"), size, &range)) {
    case RangeResult::Whole: response.setBody(file.readAll(), entry->mime); break;
    case RangeResult::Partial:
        file.seek(range.first);
        response.setBody(file.read(range.last - range.first + 1), entry->mime, Status::PartialContent);
        response.addHeader("Content-Range", QStringLiteral("bytes %1-%2/%3").arg(range.first).arg(range.last).arg(size).toLatin1());
        break;
    case RangeResult::Unsatisfiable:
        response.setBody({}, entry->mime, Status::RequestRangeNotSatisfiable);
        response.addHeader("Content-Range", QStringLiteral("bytes */%1").arg(size).toLatin1());
        break;
    }
}

}  // namespace sandbox
