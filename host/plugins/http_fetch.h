#pragma once
#include <QByteArray>
#include <QUrl>
#include <QCoroTask>

class QNetworkAccessManager;

namespace host::plugins {

// GETs a document; answers its body, or throws a "failed" ChannelError naming what went
// wrong (network error, time-out or an HTTP status other than 2xx). Only http and https.
QCoro::Task<QByteArray> fetchBytes(QNetworkAccessManager* network, QUrl url, int timeoutMs);

bool isWebUrl(const QUrl& url);

}  // namespace host::plugins
