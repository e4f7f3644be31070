/*
 * Builds request URLs by joining a service root to a fixed path, with the API paths generated from
 * one macro list that also fills the lookup table. Each getter asks ServiceRoots again on every
 * call and caches nothing. Ids reach a URL through encodeSegment, which either returns one encoded
 * segment or throws, so withId, appendId and liveClassDetailUrl pass that exception on.
 */
#include "app/helpers/end_points.h"

#include <QUrl>

#include "app/helpers/service_roots.h"

#define PELSKORA_DEFINE_PATH(name, path) \
    QString EndPoints::name() { return ServiceRoots::apiRoot() + QStringLiteral(path); }
PELSKORA_API_PATHS(PELSKORA_DEFINE_PATH)
#undef PELSKORA_DEFINE_PATH

QString EndPoints::getNEETPrediction() { return ServiceRoots::predictionRoot() + QStringLiteral("/predict_by_marks"); }

QString EndPoints::liveClassDetailUrl(const QString& id) { return appendId(api(QStringLiteral("/liveclass/")), id); }

QString EndPoints::apiRoot() { return ServiceRoots::apiRoot(); }

QString EndPoints::api(const QString& path) { return ServiceRoots::apiRoot() + path; }

QString EndPoints::encodeSegment(const QString& id) {
    // Percent-encoding keeps "." as it is, and a server decodes "%2E" to "." before it resolves
    // dot segments: the decoded text decides.
    const QString decoded = QUrl::fromPercentEncoding(id.toUtf8());
    // Mixed forms such as ".%2E" are caught too, since they decode to "..".
    if (id == QLatin1String(".") || id == QLatin1String("..") || decoded == QLatin1String(".") || decoded == QLatin1String(".."))
        throw UnsafePathSegment();
    // A "%" already in the id is encoded again: "a%2Fb" becomes "a%252Fb".
    return QString::fromLatin1(QUrl::toPercentEncoding(id));
}

QString EndPoints::withId(const QString& constant, const QString& id) {
    return constant + QLatin1Char('/') + encodeSegment(id);
}

QString EndPoints::appendId(const QString& constant, const QString& id) { return constant + encodeSegment(id); }

const std::vector<std::pair<const char*, const char*>>& EndPoints::table() {
#define PELSKORA_TABLE_ROW(name, path) {#name, path},
    // Rows hold the bare path without the root.
    static const std::vector<std::pair<const char*, const char*>> rows{PELSKORA_API_PATHS(PELSKORA_TABLE_ROW)};
#undef PELSKORA_TABLE_ROW
    return rows;
}
