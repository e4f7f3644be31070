#pragma once
#include <QHttpServerRequest>
#include <QStringList>
#include <QUrlQuery>
#include <functional>
#include <vector>

#include "sandbox/src/body_reader.h"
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
    // The body (inflated when gzipped, parsed once by the server), read field by field: the
    // only way a route reads it.
    BodyReader body;

    QByteArray header(const QByteArray& name) const { return http.value(name); }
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
    bool dispatch(const QHttpServerRequest& http, const QString& method, const BodyReader& body, Response& response) const;
    QStringList patterns() const;

private:
    struct Route {
        QString method;
        QStringList segments;
        Handler handler;
    };
    static bool match(const Route& route, const QStringList& parts, QHash<QString, QString>& params);
    // Runs the handler; a field the body gets wrong (BadField) becomes a 400 naming it, any other
    // exception a 500 JSON error, instead of ending the server.
    static void runGuarded(const Handler& handler, const Request& req, Response& response);
    std::vector<Route> routes_;
};

QString methodName(QHttpServerRequest::Method method);

}  // namespace sandbox
