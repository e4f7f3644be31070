#include "host/plugins/http_fetch.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QCoroNetworkReply>
#include <memory>

#include "host/plugins/method_table.h"

namespace host::plugins {

namespace {

// Why a fetch was stopped before its reply finished.
enum class Stop { None, TooLarge, Deadline };

struct ReplyDeleter {
    void operator()(QNetworkReply* reply) const {
        // Nothing may reach the fetch's state once it is gone.
        QObject::disconnect(reply, nullptr, nullptr, nullptr);
        reply->deleteLater();
    }
};

}  // namespace

bool isWebUrl(const QUrl& url) {
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

QCoro::Task<QByteArray> fetchBytes(QNetworkAccessManager* network, QUrl url, int timeoutMs, qint64 maxBytes) {
    if (!isWebUrl(url)) throw failed(QStringLiteral("not an http or https address"));
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs);
    std::unique_ptr<QNetworkReply, ReplyDeleter> reply(network->get(request));
    QNetworkReply* raw = reply.get();
    auto stop = std::make_shared<Stop>(Stop::None);
    auto stopWith = [raw, stop](Stop why) {
        if (*stop != Stop::None) return;
        *stop = why;
        raw->abort();
    };
    auto checkSize = [raw, maxBytes, stopWith] {
        const QVariant length = raw->header(QNetworkRequest::ContentLengthHeader);
        if ((length.isValid() && length.toLongLong() > maxBytes) || raw->bytesAvailable() > maxBytes) stopWith(Stop::TooLarge);
    };
    QObject::connect(raw, &QNetworkReply::metaDataChanged, raw, checkSize);
    QObject::connect(raw, &QNetworkReply::readyRead, raw, checkSize);
    // The transfer time-out only notices silence; a server that sends a byte now and then is
    // stopped by the deadline for the whole reply.
    QTimer::singleShot(timeoutMs, raw, [stopWith] { stopWith(Stop::Deadline); });
    co_await raw;
    if (*stop == Stop::TooLarge) throw failed(QStringLiteral("reply larger than %1 bytes").arg(maxBytes));
    if (*stop == Stop::Deadline) throw failed(QStringLiteral("no whole reply within %1 ms").arg(timeoutMs));
    const int status = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (raw->error() != QNetworkReply::NoError)
        throw failed(QStringLiteral("%1 (HTTP %2)").arg(raw->errorString()).arg(status));
    if (status != 0 && (status < 200 || status > 299)) throw failed(QStringLiteral("HTTP status %1").arg(status));
    co_return raw->readAll();
}

}  // namespace host::plugins
