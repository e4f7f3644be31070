#include "app/services/sync/queued_address.h"

#include <QList>
#include <QPair>

#include "app/helpers/service_roots.h"

namespace {

// Each root by the mark its routes are kept under.
QList<QPair<QString, QString>> roots() {
    return {{QStringLiteral("@api"), ServiceRoots::apiRoot()}, {QStringLiteral("@prediction"), ServiceRoots::predictionRoot()}};
}

// The part of `address` under `root` ("/UserAnswer/v2/createV2?x=1"), or a null text when it
// lies outside it. The roots are kept without a trailing "/".
QString routeUnder(const QString& address, const QString& root) {
    if (root.isEmpty() || !address.startsWith(root)) return QString();
    const QString route = address.mid(root.size());
    if (!route.isEmpty() && route.front() != QLatin1Char('/') && route.front() != QLatin1Char('?')) return QString();
    return route.isNull() ? QStringLiteral("") : route;
}

}  // namespace

QString QueuedAddress::stored(const QUrl& address) {
    const QString whole = address.toString(QUrl::FullyEncoded);
    for (const auto& [mark, root] : roots()) {
        const QString route = routeUnder(whole, QUrl(root).toString(QUrl::FullyEncoded));
        if (!route.isNull()) return mark + route;
    }
    return whole;
}

QUrl QueuedAddress::replay(const QString& stored) {
    for (const auto& [mark, root] : roots()) {
        if (!stored.startsWith(mark)) continue;
        const QString route = stored.mid(mark.size());
        if (route.isEmpty() || route.front() == QLatin1Char('/') || route.front() == QLatin1Char('?'))
            return QUrl(root + route, QUrl::StrictMode);
    }
    // A whole address kept by an earlier version: one under the REST root's path (another host or
    // port of the same platform) goes to today's REST root.
    const QUrl whole(stored, QUrl::StrictMode);
    const QUrl api(ServiceRoots::apiRoot());
    const QString base = api.path(QUrl::FullyEncoded);
    const QString path = whole.path(QUrl::FullyEncoded);
    const bool web = whole.scheme() == QLatin1String("http") || whole.scheme() == QLatin1String("https");
    if (!web || base.isEmpty() || base == QLatin1String("/") || !path.startsWith(base + QLatin1Char('/'))) return whole;
    if (whole.host() == api.host() && whole.port() == api.port() && whole.scheme() == api.scheme()) return whole;
    if (!routeUnder(stored, ServiceRoots::predictionRoot()).isNull()) return whole;
    QUrl moved = api;
    moved.setPath(path, QUrl::StrictMode);
    moved.setQuery(whole.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return moved;
}
