/*
 * Turns a request into one handler call. Patterns are split into segments when added; dispatch
 * splits the request path the same way, tries the routes in the order they were added and runs the
 * first that fits under a guard that turns exceptions into JSON errors. A false result leaves the
 * response untouched, so the caller can answer for the missing route.
 */
#include "sandbox/src/router.h"

#include <QRegularExpression>
#include <exception>

#include "sandbox/src/request_log.h"

namespace sandbox {

QString normalizedPath(const QHttpServerRequest& http) {
    static const QRegularExpression repeatedSlashes(QStringLiteral("/{2,}"));
    QString path = http.url().path(QUrl::FullyDecoded);
    // Decoding comes first, so slashes that were percent-encoded collapse too: "/a%2F/b" becomes
    // "/a/b".
    path.replace(repeatedSlashes, QStringLiteral("/"));
    return path.isEmpty() ? QStringLiteral("/") : path;
}

QString methodName(QHttpServerRequest::Method method) {
    switch (method) {
    case QHttpServerRequest::Method::Get: return QStringLiteral("GET");
    case QHttpServerRequest::Method::Put: return QStringLiteral("PUT");
    case QHttpServerRequest::Method::Delete: return QStringLiteral("DELETE");
    case QHttpServerRequest::Method::Post: return QStringLiteral("POST");
    case QHttpServerRequest::Method::Head: return QStringLiteral("HEAD");
    case QHttpServerRequest::Method::Options: return QStringLiteral("OPTIONS");
    case QHttpServerRequest::Method::Patch: return QStringLiteral("PATCH");
    default: return QStringLiteral("OTHER");
    }
}

void Router::add(const QString& method, const QString& pattern, Handler handler) {
    // Empty parts are dropped, so "/a/:id" and "/a/:id/" are stored as the same two segments.
    routes_.push_back({method, pattern.split(QLatin1Char('/'), Qt::SkipEmptyParts), std::move(handler)});
}

QStringList Router::patterns() const {
    QStringList out;
    for (const auto& r : routes_) out << r.method + QStringLiteral(" /") + r.segments.join(QLatin1Char('/'));
    return out;
}

bool Router::match(const Route& route, const QStringList& parts, QHash<QString, QString>& params) {
    int i = 0;
    for (; i < route.segments.size(); ++i) {
        const QString& seg = route.segments[i];
        if (seg == QLatin1String("*")) {
            params.insert(QStringLiteral("*"), parts.mid(i).join(QLatin1Char('/')));
            return true;
        }
        if (i >= parts.size()) return false;
        if (seg.startsWith(QLatin1Char(':'))) params.insert(seg.mid(1), parts[i]);
        else if (seg != parts[i]) return false;
    }
    // Path parts left over mean no match: "/a/b" does not fit the pattern "/a".
    return i == parts.size();
}

void Router::runGuarded(const Handler& handler, const Request& req, Response& response) {
    // A fault in one handler (a seed value of an unexpected type, an unchecked lookup) must cost
    // that request only: it becomes a 500 JSON error and the server keeps answering.
    QString what;
    // BadField has its own clause ahead of the general ones, which would make it a 500.
    try {
        handler(req, response);
        return;
    } catch (const BadField& bad) {
        // The client's body is at fault, not the server: nothing is logged as a failure.
        response = Response();
        response.setJson(Json{{"success", false}, {"message", bad.what()}, {"field", bad.field().toStdString()}},
                         Status::BadRequest);
        return;
    } catch (const std::exception& e) {
        what = QString::fromUtf8(e.what());
    } catch (...) {
        what = QStringLiteral("unknown error");
    }
    RequestLog::print(QStringLiteral("[sandbox] handler of %1 %2 failed: %3").arg(req.method, req.path, what));
    // Starting afresh drops headers, a body or a take-over writer the handler set before it threw;
    // a writer left in place would be run instead of sending this error.
    response = Response();
    response.setJson(Json{{"success", false}, {"message", ("internal error: " + what).toStdString()}},
                     Status::InternalServerError);
}

bool Router::dispatch(const QHttpServerRequest& http, const QString& method, const BodyReader& body, Response& response) const {
    const QString path = normalizedPath(http);
    // Segments are decoded one by one, so an id holding an encoded "/" stays one segment.
    QStringList parts;
    for (const QString& raw : http.url().path(QUrl::FullyEncoded).split(QLatin1Char('/'), Qt::SkipEmptyParts))
        parts << QUrl::fromPercentEncoding(raw.toUtf8());
    for (const auto& route : routes_) {
        if (route.method != method && route.method != QLatin1String("*")) continue;
        // Fresh for each route, because a failed match may already have stored some parameters.
        QHash<QString, QString> params;
        if (!match(route, parts, params)) continue;
        // The request refers to http and lives only for this call, so a take-over writer, which
        // runs after dispatch returns, must capture copies of what it needs.
        Request req{http, method, path, params, QUrlQuery(http.url()), body};
        runGuarded(route.handler, req, response);
        // Also true when the handler threw: its error is the answer, and no later route is tried.
        return true;
    }
    return false;
}

}  // namespace sandbox
