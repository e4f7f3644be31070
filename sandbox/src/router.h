#pragma once
#include <QHttpServerRequest>
#include <QStringList>
#include <QUrlQuery>
#include <functional>
#include <vector>

#include "sandbox/src/response.h"
#include "sandbox/src/sandbox_json.h"

class QTcpSocket;

namespace sandbox {

// One request as the route handlers see it.
struct Request {
    const QHttpServerRequest& http;
    QString method;                  // "GET", "POST", …
    QString path;                    // decoded path without the query, repeated "/" collapsed
    QHash<QString, QString> params;  // ":name" segments of the route pattern ("*": the rest)
    QUrlQuery query;
    const Json* body = nullptr;      // the body parsed once by the server (see ParsedBody)

    QByteArray header(const QByteArray& name) const { return http.value(name); }
    // The body (inflated when gzipped) parsed as JSON; a discarded value (is_discarded()) when it
    // is not JSON.
    Json json() const;
    // A query item, fully decoded.
    QString queryValue(const QString& name) const { return query.queryItemValue(name, QUrl::FullyDecoded); }
};

using Handler = std::function<void(const Request&, Response&)>;

// The request path as routes and switches see it: decoded, with "//" collapsed, so an API root
// that ends with "/" followed by a path that starts with "/" still matches.
QString normalizedPath(const QHttpServerRequest& http);

// Matches "METHOD /path/:param/…" patterns in registration order; "*" as the last segment
// matches the rest of the path; method "*" matches any method.
class Router {
public:
    void add(const QString& method, const QString& pattern, Handler handler);
    // Runs the first matching handler with the parsed body; false when none matches.
    bool dispatch(const QHttpServerRequest& http, const QString& method, const Json& body, Response& response) const;
    QStringList patterns() const;

private:
    struct Route {
        QString method;
        QStringList segments;
        Handler handler;
    };
    static bool match(const Route& route, const QStringList& parts, QHash<QString, QString>& params);
    // Runs the handler; an exception it throws becomes a 500 JSON error instead of ending the server.
    static void runGuarded(const Handler& handler, const Request& req, Response& response);
    std::vector<Route> routes_;
};

QString methodName(QHttpServerRequest::Method method);

}  // namespace sandbox
