#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>

#include "app/helpers/http/http_message.h"

// Drop-in request functions for the API calls: each adds the capability headers in front of the
// caller's (the caller wins on equal names), passes through the request logger and retries by
// the rule of ResilientFuture with 30 s per try.
namespace resilient_http_shim {

inline constexpr qint64 kTimeoutMs = 30'000;

// "X-App-Shuffle-Capable: true", "Accept-Encoding: gzip", then the caller's headers.
APP_EXPORT HttpHeaders withCapability(const HttpHeaders& headers);

APP_EXPORT QCoro::Task<HttpReply> get(QUrl url, HttpHeaders headers = {});
APP_EXPORT QCoro::Task<HttpReply> post(QUrl url, HttpHeaders headers = {}, QByteArray body = {});
APP_EXPORT QCoro::Task<HttpReply> put(QUrl url, QByteArray body, HttpHeaders headers);
APP_EXPORT QCoro::Task<HttpReply> patch(QUrl url, QByteArray body, HttpHeaders headers);
// DELETE (a reserved word in C++).
QCoro::Task<HttpReply> del(QUrl url, HttpHeaders headers = {}, QByteArray body = {});
APP_EXPORT QCoro::Task<HttpReply> head(QUrl url);

// The common body: any method, with its own time-out per try.
APP_EXPORT QCoro::Task<HttpReply> send(QByteArray method, QUrl url, HttpHeaders headers, QByteArray body,
                            qint64 timeoutMs = kTimeoutMs);
// The same request bounded as a whole: every try and every pause between tries fits into
// `budgetMs` of clock time, so a caller that promises an answer within it keeps the promise
// even when the server hangs on each try.
APP_EXPORT QCoro::Task<HttpReply> sendWithin(QByteArray method, QUrl url, HttpHeaders headers, QByteArray body,
                                  qint64 budgetMs);

}  // namespace resilient_http_shim
