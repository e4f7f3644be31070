#pragma once
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QRegularExpression>
#include <QStringList>
#include <functional>
#include <vector>

#include "sandbox/src/sandbox_json.h"

namespace sandbox {

class SandboxServer;

// One request as the route handlers see it.
struct Request {
    const QHttpServerRequest& http;
    QString method;                 // "GET", "POST", …
    QString path;                   // decoded path, without the query
    QHash<QString, QString> params; // ":name" segments of the route pattern
    QUrlQuery query;

    QByteArray header(const QByteArray& name) const { return http.value(name); }
    // The body parsed as JSON; a discarded value (is_discarded()) when it is not JSON.
    Json json() const;
};

using Handler = std::function<void(const Request&, QHttpServerResponder&)>;

// Matches "METHOD /path/:param/…" patterns in registration order; "*" as the last segment
// matches the rest of the path.
class Router {
public:
    void add(const QString& method, const QString& pattern, Handler handler);
    // Runs the first matching handler; false when none matches.
    bool dispatch(const QHttpServerRequest& http, const QString& method, QHttpServerResponder& responder) const;
    QStringList patterns() const;

private:
    struct Route {
        QString method;
        QStringList segments;
        Handler handler;
    };
    std::vector<Route> routes_;
};

QString methodName(QHttpServerRequest::Method method);

}  // namespace sandbox
