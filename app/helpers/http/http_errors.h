#pragma once
#include "app/core/app_export.h"
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <exception>

// The failures of the transport that the retry wrapper retries and on which offline-capable
// writes fall back to the queue. Any other exception type is not a transport failure.
class APP_EXPORT TransportFailure : public std::exception {
public:
    enum class Kind { TimeOut, Connection, Client };

    TransportFailure(Kind kind, QString message, QUrl url);
    Kind kind() const { return kind_; }
    const QString& message() const { return message_; }
    const QUrl& url() const { return url_; }
    const char* what() const noexcept override { return what_.constData(); }

private:
    Kind kind_;
    QString message_;
    QUrl url_;
    QByteArray what_;
};

// No reply within the try's time-out.
class APP_EXPORT TimeOutFailure : public TransportFailure {
public:
    explicit TimeOutFailure(QUrl url, qint64 timeoutMs = 0);
};

// The socket layer failed: refused, reset, unreachable, name not resolved.
class APP_EXPORT ConnectionFailure : public TransportFailure {
public:
    ConnectionFailure(QString message, QUrl url);
};

// The HTTP client failed the request; also how a gateway status ("gateway 503") is reported.
class APP_EXPORT ClientFailure : public TransportFailure {
public:
    ClientFailure(QString message, QUrl url);
    static ClientFailure gateway(int status, const QUrl& url);
    bool isGateway() const { return message().startsWith(QLatin1String("gateway ")); }
};

// A caller passed something the layer cannot send (e.g. an unsupported method).
class APP_EXPORT HttpArgumentError : public std::exception {
public:
    explicit HttpArgumentError(QString message);
    const QString& message() const { return message_; }
    const char* what() const noexcept override { return what_.constData(); }

private:
    QString message_;
    QByteArray what_;
};

// The statuses that count as a failed try.
inline bool isGatewayStatus(int status) { return status == 502 || status == 503 || status == 504; }
