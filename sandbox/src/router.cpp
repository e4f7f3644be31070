#include "sandbox/src/router.h"

#include <QUrlQuery>

namespace sandbox {

Json Request::json() const {
    return Json::parse(http.body().constData(), http.body().constData() + http.body().size(), nullptr, false);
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
    routes_.push_back({method, pattern.split(QLatin1Char('/'), Qt::SkipEmptyParts), std::move(handler)});
}

QStringList Router::patterns() const {
    QStringList out;
    for (const auto& r : routes_) out << r.method + QLatin1Char(' ') + QLatin1Char('/') + r.segments.join(QLatin1Char('/'));
    return out;
}

bool Router::dispatch(const QHttpServerRequest& http, const QString& method, QHttpServerResponder& responder) const {
    const QString path = http.url().path(QUrl::FullyDecoded);
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const auto& route : routes_) {
        if (route.method != method && route.method != QLatin1String("*")) continue;
        QHash<QString, QString> params;
        bool ok = true;
        int i = 0;
        for (; i < route.segments.size(); ++i) {
            const QString& seg = route.segments[i];
            if (seg == QLatin1String("*")) {
                params.insert(QStringLiteral("*"), parts.mid(i).join(QLatin1Char('/')));
                i = parts.size();
                break;
            }
            if (i >= parts.size()) { ok = false; break; }
            if (seg.startsWith(QLatin1Char(':'))) params.insert(seg.mid(1), parts[i]);
            else if (seg != parts[i]) { ok = false; break; }
        }
        if (!ok || i != parts.size()) continue;
        Request req{http, method, path, params, QUrlQuery(http.url())};
        route.handler(req, responder);
        return true;
    }
    return false;
}

}  // namespace sandbox
