#include "app/services/downloads/qt_download_client.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>
#include <coroutine>

#include <chrono>

namespace {

// One streamed QNetworkReply. The reply is a child of the response, so deleting the response
// ends the transfer.
class QtDownloadResponse : public DownloadResponse {
public:
    explicit QtDownloadResponse(QNetworkReply* reply) : reply_(reply) {
        reply_->setParent(this);
        status_ = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        for (const auto& pair : reply_->rawHeaderPairs()) headers_.set(pair.first, pair.second);
        const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
        contentLength_ = length.isValid() ? length.toLongLong() : -1;
    }

    void startBody() override {
        if (!reply_ || started_) return;
        started_ = true;
        connect(reply_, &QNetworkReply::readyRead, this, [this] { drain(); });
        connect(reply_, &QNetworkReply::finished, this, [this] { onFinished(); });
        // Data (or the whole reply) may have arrived before the body was asked for.
        QTimer::singleShot(0, this, [this] {
            drain();
            if (reply_ && reply_->isFinished()) onFinished();
        });
    }

    void close() override { stop(); }
    void abort() override { stop(); }

private:
    void drain() {
        if (!reply_ || ended_) return;
        while (reply_->bytesAvailable() > 0) {
            const QByteArray chunk = reply_->read(QtDownloadClient::kChunkBytes);
            if (chunk.isEmpty()) break;
            received_ += chunk.size();
            emit dataReceived(chunk);
            if (!reply_ || ended_) return;
        }
    }

    void onFinished() {
        if (!reply_ || ended_) return;
        drain();
        if (!reply_ || ended_) return;
        ended_ = true;
        if (reply_->error() != QNetworkReply::NoError) {
            emit failed(reply_->errorString());
        } else if (contentLength_ >= 0 && received_ < contentLength_) {
            // Qt ends a reply whose connection closed early as if it were complete; a body
            // shorter than its announced length is a broken transfer, not a finished one.
            emit failed(QStringLiteral("Connection closed after %1 of %2 bytes").arg(received_).arg(contentLength_));
        } else {
            emit finished();
        }
    }

    // A graceful close and a forced one end the same way for a streamed download: a reply
    // still running is aborted (its remaining body is not wanted); one that has already ended
    // needs nothing more (aborting it again only warns).
    void stop() {
        ended_ = true;
        if (!reply_) return;
        reply_->disconnect(this);
        if (reply_->isRunning()) reply_->abort();
    }

    QPointer<QNetworkReply> reply_;
    qint64 received_ = 0;
    bool started_ = false;
    bool ended_ = false;
};

// Resumes the opener when the reply's headers arrive, the reply ends, or the connect limit
// passes. The opener resumes from the event loop, never inside the reply's own signal: the
// caller may abort the reply at once, which Qt does not allow in the middle of its emission.
struct HeadersWait {
    QObject* context = nullptr;  // the opener's scope; gone with the opener
    std::coroutine_handle<> waiter;
    bool settled = false;
    bool timedOut = false;
    void settle(bool timeout) {
        if (settled) return;
        settled = true;
        timedOut = timeout;
        QTimer::singleShot(0, context, [this] {
            if (waiter) std::exchange(waiter, nullptr).resume();
        });
    }
};

struct HeadersAwaiter {
    std::shared_ptr<HeadersWait> wait;
    bool await_ready() const noexcept { return wait->settled; }
    void await_suspend(std::coroutine_handle<> handle) { wait->waiter = handle; }
    void await_resume() const noexcept {}
};

}  // namespace

QtDownloadClient& QtDownloadClient::instance() {
    static QtDownloadClient client;
    return client;
}

QNetworkAccessManager* QtDownloadClient::manager() {
    if (!manager_) {
        manager_ = new QNetworkAccessManager(QCoreApplication::instance());
        manager_->setAutoDeleteReplies(false);
    }
    return manager_;
}

QCoro::Task<DownloadResponsePtr> QtDownloadClient::open(HttpRequest request, qint64 connectTimeoutMs, qint64 idleTimeoutMs) {
    QNetworkRequest req(request.url);
    for (const auto& [name, value] : request.headers.entries()) req.setRawHeader(name, value);
    req.setTransferTimeout(static_cast<int>(idleTimeoutMs));
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QPointer<QNetworkReply> reply = manager()->get(req);
    reply->setReadBufferSize(kReadBufferBytes);

    auto wait = std::make_shared<HeadersWait>();
    QObject scope;
    wait->context = &scope;
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &scope, [wait, reply] {
        if (reply && reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) wait->settle(false);
    });
    QObject::connect(reply, &QNetworkReply::finished, &scope, [wait] { wait->settle(false); });
    // Network limits run on wall-clock time: the socket does not follow a test's virtual clock.
    QTimer::singleShot(std::chrono::milliseconds(connectTimeoutMs), &scope, [wait] { wait->settle(true); });
    HeadersAwaiter awaiter{wait};  // a named awaiter: GCC 12 mishandles temporaries in co_await
    co_await awaiter;

    if (!reply) throw DownloadNetworkError("the request was cancelled");
    const bool hasStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    if (wait->timedOut && !hasStatus) {
        reply->abort();
        reply->deleteLater();
        throw DownloadNetworkError("Connection timed out");
    }
    if (!hasStatus) {
        const QString message = reply->errorString();
        reply->deleteLater();
        throw DownloadNetworkError(message.toStdString());
    }
    co_return DownloadResponsePtr(new QtDownloadResponse(reply));
}
