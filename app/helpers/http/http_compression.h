#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <nlohmann/json.hpp>

#include "app/helpers/http/http_message.h"

// Sends large JSON documents (annotation bodies) gzip-compressed: bodies over 10240 bytes of
// UTF-8 go out with "Content-Encoding: gzip", smaller ones as they are. One request, no
// time-out, no retry; the reply comes back whatever its status.
class APP_EXPORT HttpCompression {
public:
    static constexpr qsizetype kCompressAbove = 10240;

    static QCoro::Task<HttpReply> postJson(QString url, nlohmann::ordered_json body, HttpHeaders headers = {});
    static QCoro::Task<HttpReply> putJson(QString url, nlohmann::ordered_json body, HttpHeaders headers = {});
    // The common body; methods other than POST, PUT and PATCH fail with
    // HttpArgumentError("Unsupported method: <method>") before anything is sent.
    static QCoro::Task<HttpReply> send(QString method, QString url, nlohmann::ordered_json body, HttpHeaders headers,
                                       QString label);
};
