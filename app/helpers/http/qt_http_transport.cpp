#include "app/helpers/http/qt_http_transport.h"
#include "app/services/session/sign_in_session.h"

#include <algorithm>
#include <memory>
#include <utility>

#include <QCoreApplication>
#include <QDebug>
#include <QNetworkReply>
#include <QPointer>

#include "app/helpers/http/gzip_codec.h"
#include "app/helpers/http/http_errors.h"
#include "app/helpers/http/http_log.h"
#include "app/helpers/http/socket_http_stream_call.h"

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

bool isEncoded(const QByteArray& contentEncoding) {
    const QByteArray encoding = contentEncoding.trimmed().toLower();
    return encoding == "gzip" || encoding == "deflate" || encoding == "x-gzip";
}

bool sameOrigin(const QUrl& a, const QUrl& b) {
    const int defaultPort = a.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80;
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port(defaultPort) == b.port(defaultPort);
}

// A call backed by one QNetworkReply.
//
// Qt decodes a compressed reply itself only when it chose the "Accept-Encoding" (and then leaves
// "Content-Encoding" in the headers); a caller that set the header gets the body as it came, and
// only that body is inflated here.
class QtHttpCall : public HttpCall {
public:
    QtHttpCall(HttpRequest request, QNetworkReply* reply)
        : HttpCall(std::move(request)), reply_(reply),
          inflateHere_(this->request().headers.contains("Accept-Encoding")) {
        reply_->setParent(this);
        QObject::connect(reply_, &QNetworkReply::finished, this, [this] { onFinished(); });
        QObject::connect(reply_, &QNetworkReply::metaDataChanged, this, [this] {
            reportStatus();
            checkAnnouncedSize();
        });
        QObject::connect(reply_, &QNetworkReply::readyRead, this, [this] { checkReceivedSize(); });
        QObject::connect(reply_, &QNetworkReply::requestSent, this, [this] { reportSent(); });
        QObject::connect(reply_, &QNetworkReply::redirected, this, [this](const QUrl& to) { onRedirected(to); });
    }

protected:
    void cancel() override {
        if (reply_ && reply_->isRunning()) reply_->abort();
    }

private:
    // Ends the call with a client failure before the rest of the reply is read.
    void refuse(const QString& message) {
        if (isDone()) return;
        fail(std::make_exception_ptr(ClientFailure(message, request().url)));
        cancel();
    }

    QString tooLarge() const { return QStringLiteral("reply larger than %1 bytes").arg(request().maxReplyBytes); }

    // The status, to the caller that asked for it, once the head of the final reply is read.
    void reportStatus() {
        if (statusReported_ || isDone() || !request().onStatus) return;
        const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!status.isValid()) return;
        const int code = status.toInt();
        if (code >= 300 && code <= 399 && reply_->hasRawHeader("Location")) return;  // a redirect: its target answers
        statusReported_ = true;
        request().onStatus(code);
    }

    void reportSent() {
        if (sentReported_ || isDone() || !request().onSent) return;
        sentReported_ = true;
        request().onSent();
    }

    void checkAnnouncedSize() {
        const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > request().maxReplyBytes) refuse(tooLarge());
    }

    void checkReceivedSize() {
        if (reply_ && reply_->bytesAvailable() > request().maxReplyBytes) refuse(tooLarge());
    }

    // Redirects are followed unless they downgrade https to http, or would carry the
    // "Authorization" of the request to another origin: such a redirect answers the call with the
    // redirect reply itself, which no caller reads as success.
    void onRedirected(const QUrl& target) {
        const QUrl to = request().url.resolved(target);
        const bool downgrade = request().url.scheme() == QLatin1String("https") && to.scheme() != QLatin1String("https");
        const bool leaksToken = request().headers.contains("Authorization") && !sameOrigin(request().url, to);
        if (!downgrade && !leaksToken) {
            emit reply_->redirectAllowed();
            return;
        }
        qCWarning(lcHttp).noquote() << "[http] refused a redirect to" << to.host() << (leaksToken ? "(would carry the sign-in token)" : "(to plain http)");
        HttpReply reply = headersOf(*reply_);
        if (isDone()) return;
        complete(std::move(reply));
        cancel();
    }

    HttpReply headersOf(QNetworkReply& source) const {
        HttpReply reply;
        reply.statusCode = source.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        for (const auto& pair : source.rawHeaderPairs()) reply.headers.set(pair.first, pair.second);
        reply.request = HttpRequestLine{request().method, request().url};
        return reply;
    }

    void onFinished() {
        if (isDone()) return;  // a time-out, a refusal or a refused redirect already answered
        const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const auto error = reply_->error();
        // A 2xx status never carries an error of its own: an error here means the body did not
        // arrive whole (cut off, or Qt could not decode it), which is no success.
        const bool bodyFailed = status.isValid() && status.toInt() >= 200 && status.toInt() <= 299 &&
                                error != QNetworkReply::NoError && error != QNetworkReply::OperationCanceledError;
        if (!status.isValid() || bodyFailed) {
            const QString message = reply_->errorString();
            if (isSocketError(error)) fail(std::make_exception_ptr(ConnectionFailure(message, request().url)));
            else fail(std::make_exception_ptr(ClientFailure(message, request().url)));
            return;
        }
        reportStatus();
        HttpReply reply = headersOf(*reply_);
        reply.body = reply_->readAll();
        if (reply.body.size() > request().maxReplyBytes) return refuse(tooLarge());
        if (isEncoded(reply.headers.value("Content-Encoding"))) {
            if (inflateHere_ && !reply.body.isEmpty()) {
                auto inflated = GzipCodec::inflate(reply.body, request().maxReplyBytes);
                if (!inflated) {
                    return refuse(QStringLiteral("could not decode the %1 reply body (corrupt, or larger than %2 bytes)")
                                      .arg(QString::fromLatin1(reply.headers.value("Content-Encoding")))
                                      .arg(request().maxReplyBytes));
                }
                reply.body = std::move(*inflated);
            }
            // Either way the body is plain now.
            reply.headers.remove("Content-Encoding");
            reply.headers.remove("Content-Length");
        }
        complete(std::move(reply));
    }

    QPointer<QNetworkReply> reply_;
    const bool inflateHere_;
    bool statusReported_ = false;
    bool sentReported_ = false;
};

}  // namespace

QtHttpTransport& QtHttpTransport::instance() {
    static QtHttpTransport* transport = new QtHttpTransport;  // lives for the process
    return *transport;
}

int QtHttpTransport::laneWithRoom() {
    for (size_t i = 0; i < lanes_.size(); ++i)
        if (lanes_[i].inFlight < kConnectionsPerManager) return int(i);
    if (lanes_.size() < size_t(kMaxManagers)) {
        auto* manager = new QNetworkAccessManager(QCoreApplication::instance());
        // Each redirect is checked by the call (no downgrade to http, no token to another origin).
        manager->setRedirectPolicy(QNetworkRequest::UserVerifiedRedirectPolicy);
        lanes_.push_back(Lane{manager, 0});
        return int(lanes_.size() - 1);
    }
    const auto least = std::min_element(lanes_.begin(), lanes_.end(),
                                        [](const Lane& a, const Lane& b) { return a.inFlight < b.inFlight; });
    return int(least - lanes_.begin());
}

namespace {

// The answer the server gave this token already: a 401, read by the caller as any other.
constexpr char kEndedSessionBody[] = R"({"message":"Your session has ended. Please sign in again."})";

// A request with the token the server refused is not sent again (a page that polls would
// otherwise send it on and on): it is answered here, after the caller has connected.
bool carriesRefusedToken(const HttpRequest& request) {
    return SignInSession::instance().refuses(request.headers.value("Authorization"));
}

HttpCall* answeredAsEnded(const HttpRequest& request) {
    auto* call = new HttpCall(request);
    QMetaObject::invokeMethod(call, [call] {
        HttpReply reply;
        reply.statusCode = 401;
        reply.headers = HttpHeaders{{"Content-Type", "application/json"}};
        reply.body = QByteArray(kEndedSessionBody);
        call->complete(std::move(reply));
    }, Qt::QueuedConnection);
    return call;
}

HttpStreamCall* streamAnsweredAsEnded(const HttpRequest& request) {
    auto* call = new HttpStreamCall(request);
    QMetaObject::invokeMethod(call, [call] {
        call->deliverHead(401, HttpHeaders{{"Content-Type", "application/json"}});
        call->deliverBody(QByteArray(kEndedSessionBody));
        call->end();
    }, Qt::QueuedConnection);
    return call;
}

}  // namespace

HttpCall* QtHttpTransport::start(const HttpRequest& request) {
    if (carriesRefusedToken(request)) return answeredAsEnded(request);
    QNetworkRequest qtRequest(request.url);
    for (const auto& [name, value] : request.headers.entries()) qtRequest.setRawHeader(name, value);
    // Time-outs belong to the retry wrapper, not to Qt.
    qtRequest.setTransferTimeout(0);
    const int lane = laneWithRoom();
    QNetworkAccessManager* manager = lanes_[size_t(lane)].manager;
    QNetworkReply* reply = nullptr;
    if (request.method == "GET" && request.body.isEmpty()) reply = manager->get(qtRequest);
    else if (request.method == "HEAD") reply = manager->head(qtRequest);
    else reply = manager->sendCustomRequest(qtRequest, request.method, request.body);
    ++lanes_[size_t(lane)].inFlight;
    // The connection is the manager's again once the reply has finished (an abort finishes it
    // too) or is gone, whichever comes first.
    auto freed = std::make_shared<bool>(false);
    const auto release = [this, lane, freed] {
        if (std::exchange(*freed, true)) return;
        --lanes_[size_t(lane)].inFlight;
    };
    QObject::connect(reply, &QNetworkReply::finished, manager, release);
    QObject::connect(reply, &QObject::destroyed, manager, release);
    return new QtHttpCall(request, reply);
}

HttpStreamCall* QtHttpTransport::startStream(const HttpRequest& request) {
    // Streams do not go through the access manager, whose network thread reads a reply as fast
    // as the server sends it: the call's own connection reads no further ahead than the app
    // takes. It follows no redirect (one could carry the sign-in token elsewhere): the caller
    // reads a 3xx as a refused stream.
    if (carriesRefusedToken(request)) return streamAnsweredAsEnded(request);
    return new SocketHttpStreamCall(request);
}
