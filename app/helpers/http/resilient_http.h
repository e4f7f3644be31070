#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>

#include "app/helpers/http/http_message.h"

// Retrying requests with the caller's headers only (no capability headers, no request logger):
// the sends of offline-capable writes and of the offline queue's replay.
class APP_EXPORT ResilientHttp {
public:
    static constexpr qint64 kGetTimeoutMs = 15'000;
    static constexpr qint64 kWriteTimeoutMs = 30'000;

    static QCoro::Task<HttpReply> get(QUrl url);
    static QCoro::Task<HttpReply> post(QUrl url, QByteArray body, HttpHeaders headers);
    static QCoro::Task<HttpReply> put(QUrl url, QByteArray body, HttpHeaders headers);
    static QCoro::Task<HttpReply> del(QUrl url, HttpHeaders headers);
    // Any of the above by method name ("GET", "POST", "PUT", "PATCH", "DELETE").
    static QCoro::Task<HttpReply> send(QByteArray method, QUrl url, QByteArray body, HttpHeaders headers);
    // The same for a whole request, which keeps what else it carries (its status hook).
    static QCoro::Task<HttpReply> send(HttpRequest request);
};
