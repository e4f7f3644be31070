#include "app/helpers/http/qt_http_transport.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QPointer>

#include "app/helpers/http/gzip_codec.h"
#include "app/helpers/http/http_errors.h"

namespace {

bool isSocketError(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
        return true;
    default:
        return false;
    }
}

// A call backed by one QNetworkReply.
class QtHttpCall : public HttpCall {
public:
    QtHttpCall(HttpRequest request, QNetworkReply* reply) : HttpCall(std::move(request)), reply_(reply) {
        reply_->setParent(this);
        QObject::connect(reply_, &QNetworkReply::finished, this, [this] { onFinished(); });
    }

protected:
    void cancel() override {
        if (reply_ && reply_->isRunning()) reply_->abort();
    }

private:
    void onFinished() {
        if (isDone()) return;  // a time-out already answered; the late reply is dropped
        const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const auto error = reply_->error();
        if (!status.isValid()) {
            const QString message = reply_->errorString();
            if (isSocketError(error)) fail(std::make_exception_ptr(ConnectionFailure(message, request().url)));
            else fail(std::make_exception_ptr(ClientFailure(message, request().url)));
            return;
        }
        HttpReply reply;
        reply.statusCode = status.toInt();
        for (const auto& pair : reply_->rawHeaderPairs()) reply.headers.set(pair.first, pair.second);
        reply.body = reply_->readAll();
        const QByteArray encoding = reply.headers.value("Content-Encoding").trimmed().toLower();
        if (!reply.body.isEmpty() && (encoding == "gzip" || encoding == "deflate" || encoding == "x-gzip")) {
            auto inflated = GzipCodec::inflate(reply.body);
            if (!inflated) {
                fail(std::make_exception_ptr(
                    ClientFailure(QStringLiteral("could not decode the %1 reply body").arg(QString::fromLatin1(encoding)),
                                  request().url)));
                return;
            }
            reply.body = std::move(*inflated);
            reply.headers.remove("Content-Encoding");
            reply.headers.remove("Content-Length");
        }
        reply.request = HttpRequestLine{request().method, request().url};
        complete(std::move(reply));
    }

    QPointer<QNetworkReply> reply_;
};

}  // namespace

QtHttpTransport& QtHttpTransport::instance() {
    static QtHttpTransport* transport = new QtHttpTransport;  // lives for the process
    return *transport;
}

QNetworkAccessManager* QtHttpTransport::manager() {
    if (!manager_) {
        manager_ = new QNetworkAccessManager(QCoreApplication::instance());
        // Redirects are followed only when they do not downgrade https to http.
        manager_->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    }
    return manager_;
}

HttpCall* QtHttpTransport::start(const HttpRequest& request) {
    QNetworkRequest qtRequest(request.url);
    for (const auto& [name, value] : request.headers.entries()) qtRequest.setRawHeader(name, value);
    // Time-outs belong to the retry wrapper, not to Qt.
    qtRequest.setTransferTimeout(0);
    QNetworkReply* reply = nullptr;
    if (request.method == "GET" && request.body.isEmpty()) reply = manager()->get(qtRequest);
    else if (request.method == "HEAD") reply = manager()->head(qtRequest);
    else reply = manager()->sendCustomRequest(qtRequest, request.method, request.body);
    return new QtHttpCall(request, reply);
}
