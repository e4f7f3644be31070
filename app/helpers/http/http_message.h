#pragma once
#include <QByteArray>
#include <QUrl>
#include <optional>

#include "app/helpers/http/http_headers.h"

// One request as the transport sends it.
struct HttpRequest {
    QByteArray method = "GET";
    QUrl url;
    HttpHeaders headers;
    QByteArray body;
};

// The request a reply answers: its method and URL.
struct HttpRequestLine {
    QByteArray method;
    QUrl url;
};

// One whole reply: status, headers, the body (already inflated when it came gzip-encoded) and
// the request it answers, when known.
struct HttpReply {
    int statusCode = 0;
    HttpHeaders headers;
    QByteArray body;
    std::optional<HttpRequestLine> request;

    QString bodyText() const { return QString::fromUtf8(body); }
    bool isSuccess() const { return statusCode >= 200 && statusCode <= 299; }
};
