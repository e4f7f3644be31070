#pragma once
#include "app/core/app_export.h"
#include <QByteArray>
#include <QObject>
#include <QCoroTask>
#include <memory>
#include <stdexcept>

#include "app/helpers/http/http_message.h"

// A streamed reply of the download client: the status and headers first, then the body in
// chunks as it arrives, so a lecture of hundreds of megabytes never sits in memory.
class APP_EXPORT DownloadResponse : public QObject {
    Q_OBJECT
public:
    int statusCode() const { return status_; }
    const HttpHeaders& headers() const { return headers_; }
    // The reply's length, -1 when not given.
    qint64 contentLength() const { return contentLength_; }

    // Starts delivering the body: `dataReceived` for each chunk, then `finished` or `failed`.
    virtual void startBody() = 0;
    // Ends the transfer gracefully (the connection may be reused).
    virtual void close() = 0;
    // Ends the transfer by force; no signal follows.
    virtual void abort() = 0;

signals:
    void dataReceived(const QByteArray& chunk);
    void finished();
    void failed(const QString& error);

protected:
    int status_ = 0;
    HttpHeaders headers_;
    qint64 contentLength_ = -1;
};

// Responses are owned by whoever opened them and deleted later, so one that ends inside its
// own signal is not destroyed under it.
struct APP_EXPORT DownloadResponseDeleter {
    void operator()(DownloadResponse* response) const {
        if (response) response->deleteLater();
    }
};
using DownloadResponsePtr = std::unique_ptr<DownloadResponse, DownloadResponseDeleter>;

// A failure of the connection itself (refused, reset, timed out); its text is the client's own.
class APP_EXPORT DownloadNetworkError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Opens streamed GET requests for the download service. Production uses QNetworkAccessManager;
// tests install one that plays scripted replies.
class APP_EXPORT DownloadClient {
public:
    virtual ~DownloadClient() = default;
    // Sends the request and resolves once the status line and headers have arrived. Throws
    // DownloadNetworkError when the connection fails or nothing arrives within
    // `connectTimeoutMs`; a body that stalls for `idleTimeoutMs` later fails the response.
    virtual QCoro::Task<DownloadResponsePtr> open(HttpRequest request, qint64 connectTimeoutMs, qint64 idleTimeoutMs) = 0;
};
