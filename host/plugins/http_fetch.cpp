#include "host/plugins/http_fetch.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QCoroNetworkReply>
#include <memory>

#include "host/plugins/method_table.h"

namespace host::plugins {

bool isWebUrl(const QUrl& url) {
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

QCoro::Task<QByteArray> fetchBytes(QNetworkAccessManager* network, QUrl url, int timeoutMs) {
    if (!isWebUrl(url)) throw failed(QStringLiteral("not an http or https address"));
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs);
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> reply(network->get(request),
                                                                   [](QNetworkReply* r) { r->deleteLater(); });
    QNetworkReply* raw = reply.get();
    co_await raw;
    const int status = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (raw->error() != QNetworkReply::NoError)
        throw failed(QStringLiteral("%1 (HTTP %2)").arg(raw->errorString()).arg(status));
    if (status != 0 && (status < 200 || status > 299)) throw failed(QStringLiteral("HTTP status %1").arg(status));
    co_return raw->readAll();
}

}  // namespace host::plugins
