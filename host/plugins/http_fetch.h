#pragma once
#include <QByteArray>
#include <QUrl>
#include <QCoroTask>

class QNetworkAccessManager;

namespace host::plugins {

// GETs a small document; answers its body, or throws a "failed" ChannelError naming what went
// wrong (network error, an HTTP status other than 2xx, a body above `maxBytes` as announced or as
// received, or no whole reply within `timeoutMs`). Only http and https.
QCoro::Task<QByteArray> fetchBytes(QNetworkAccessManager* network, QUrl url, int timeoutMs, qint64 maxBytes);

bool isWebUrl(const QUrl& url);

}  // namespace host::plugins
