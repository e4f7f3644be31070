/*
 * Builds the exceptions of the HTTP layer; the transport failures each fix their Kind and pass
 * message and URL down to one base. That base keeps the bare message apart from the `what()` text,
 * so `isGateway` can test the message's prefix.
 */
#include "app/helpers/http/http_errors.h"

// `what_` is a member because `what()` returns a pointer into it.
TransportFailure::TransportFailure(Kind kind, QString message, QUrl url)
    : kind_(kind), message_(std::move(message)), url_(std::move(url)) {
    // The URL carries no secrets by construction (tokens travel in headers), but drop any
    // user-info part to be safe.
    what_ = (message_ + (url_.isEmpty() ? QString() : QStringLiteral(", uri=") + url_.toString(QUrl::RemoveUserInfo)))
                .toUtf8();
}

TimeOutFailure::TimeOutFailure(QUrl url, qint64 timeoutMs)
    : TransportFailure(Kind::TimeOut,
                       timeoutMs > 0 ? QStringLiteral("timed out after %1 ms").arg(timeoutMs) : QStringLiteral("timed out"),
                       std::move(url)) {}

ConnectionFailure::ConnectionFailure(QString message, QUrl url)
    : TransportFailure(Kind::Connection, std::move(message), std::move(url)) {}

ClientFailure::ClientFailure(QString message, QUrl url)
    : TransportFailure(Kind::Client, std::move(message), std::move(url)) {}

ClientFailure ClientFailure::gateway(int status, const QUrl& url) {
    return ClientFailure(QStringLiteral("gateway %1").arg(status), url);
}

// `what_` reads the member, as the parameter is already moved from; this relies on `message_`
// being declared first.
HttpArgumentError::HttpArgumentError(QString message) : message_(std::move(message)), what_(message_.toUtf8()) {}
