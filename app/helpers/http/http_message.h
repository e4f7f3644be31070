#pragma once
#include "app/core/app_export.h"
#include <QByteArray>
#include <QUrl>
#include <functional>
#include <optional>

#include "app/helpers/http/http_headers.h"

// The largest reply body a call accepts unless it asks for another limit. The biggest replies
// (whole exam papers, reports) are a few megabytes; a reply far above that is an error or an
// attack, and holding it would cost the process its size again and again.
inline constexpr qint64 kMaxReplyBytes = 32LL * 1024 * 1024;

// One request as the transport sends it.
struct APP_EXPORT HttpRequest {
    QByteArray method = "GET";
    QUrl url;
    HttpHeaders headers;
    QByteArray body;
    // A reply whose body (as announced, as received, or once inflated) is larger fails the call.
    qint64 maxReplyBytes = kMaxReplyBytes;
    // Called with the reply's status as soon as its head is read, before its body (and before
    // the call finishes), once per try: a caller that acts on the status alone, such as the
    // offline queue marking an accepted write sent, need not wait for the rest of the reply.
    // Not called for a redirect that is followed, nor when no reply comes.
    std::function<void(int statusCode)> onStatus;
    // Called once per try when the request has been written to the server's connection (the
    // server has it), whether or not a reply follows: a caller can tell a server that is there
    // but slow from one that cannot be reached.
    std::function<void()> onSent;
};

// The request a reply answers: its method and URL.
struct APP_EXPORT HttpRequestLine {
    QByteArray method;
    QUrl url;
};

// One whole reply: status, headers, the body (already inflated when it came gzip-encoded) and
// the request it answers, when known.
struct APP_EXPORT HttpReply {
    int statusCode = 0;
    HttpHeaders headers;
    QByteArray body;
    std::optional<HttpRequestLine> request;

    QString bodyText() const { return QString::fromUtf8(body); }
    bool isSuccess() const { return statusCode >= 200 && statusCode <= 299; }
};
