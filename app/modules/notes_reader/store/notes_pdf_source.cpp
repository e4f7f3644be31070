/*
 * Works out the web address of a notes PDF and the path of its local copy as plain values; it
 * opens no connection and creates no folder or file.
 */
#include "app/modules/notes_reader/store/notes_pdf_source.h"

#include <QCryptographicHash>
#include <QDir>
#include <QStandardPaths>

#include "app/helpers/end_points.h"
#include "app/helpers/service_roots.h"

namespace notes_pdf_source {

QUrl serverAddress(const QString& pdfPath) {
    QUrl root(ServiceRoots::apiRoot());
    root.setPath(QStringLiteral("/"));
    root.setQuery(QString());
    root.setFragment(QString());
    // Only the first "/" splits: "getPDF/x/y.pdf" gives the head "getPDF" and the file "x/y.pdf".
    // Without a "/" the whole text is the head.
    const int slash = pdfPath.indexOf(QLatin1Char('/'));
    const QString head = slash >= 0 ? pdfPath.left(slash) : pdfPath;
    const QString file = slash >= 0 ? pdfPath.mid(slash + 1) : QString();
    // The file name is one path segment: encoded, so "?" or "#" in it never start a query.
    return QUrl(root.toString(QUrl::FullyEncoded) + head + QLatin1Char('/') + EndPoints::encodeSegment(file), QUrl::StrictMode);
}

bool isRemote(const QString& source) {
    return source.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           source.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

QString cacheFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/mzqd_pdf_cache");
}

QString cacheFileFor(const QString& source) {
    // The digest covers the exact text, so a different query or letter case leads to another file.
    const QByteArray digest = QCryptographicHash::hash(source.toUtf8(), QCryptographicHash::Md5).toHex();
    return cacheFolder() + QLatin1Char('/') + QString::fromLatin1(digest) + QStringLiteral(".pdf");
}

}  // namespace notes_pdf_source
