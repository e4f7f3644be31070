#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

#include "sandbox/src/router.h"

namespace sandbox {

// The files under /media/: generated once into a cache folder (kept between runs, made again
// when missing) and served with byte ranges, as video players and PDF viewers ask for them.
class MediaLibrary {
public:
    struct Entry {
        QString path;
        QByteArray mime;
    };
    struct ByteRange {
        qint64 first;
        qint64 last;  // inclusive
    };
    enum class RangeResult { Whole, Partial, Unsatisfiable };

    // Generates what is missing; returns the names that could not be made (logged by the caller).
    QStringList prepare(const QString& dir);
    QStringList names() const { return entries_.keys(); }
    std::optional<Entry> find(const QString& name) const;
    // Serves a file written at run time (an upload) under `name`.
    void add(const QString& name, const QString& path, const QByteArray& mime) { entries_.insert(name, Entry{path, mime}); }

    // GET /media/<name>: 200 whole, 206 for one satisfiable range, 416 otherwise; "cut_at"
    // offsets in the query drop the connection mid-file.
    void serve(const Request& request, Response& response) const;
    // HEAD /media/<name>: the headers of the whole file (its length) and no body; a bare 404
    // without it.
    void serveHead(const Request& request, Response& response) const;
    // A HEAD answer: a status and headers, never a body (a body would be read as the next reply).
    static void answerHead(Response& response, Status status, QByteArray mime = {}, qint64 length = 0);

    // Reads a "Range" header against a size: Whole when absent, malformed or multi-range.
    static RangeResult parseRange(const QByteArray& header, qint64 size, ByteRange* range);
    static QByteArray mimeFor(const QString& name);

private:
    QHash<QString, Entry> entries_;
};

}  // namespace sandbox
