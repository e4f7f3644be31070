/*
 * Runs the state of whole-reply and streamed calls and picks the transport that starts them. A
 * transport pushes results in through `complete`, `fail` or the stream's delivery methods, and
 * listeners hear of them by signal. In both call types `done_` is the gate: the first ending sets
 * it before emitting, and later events return early. A transport without streaming gets an adapter
 * that replays a finished reply as head, body and end.
 */
#include "app/helpers/http/http_transport.h"

#include "app/helpers/http/http_errors.h"
#include "app/helpers/http/qt_http_transport.h"
#include "app/services/session/sign_in_session.h"

namespace {
HttpTransport* gCurrent = nullptr;

// Every reply passes here, whichever transport answered: a 401 to a request that carried a token
// tells the sign-in session, before the caller reads the reply, that the server may no longer
// take it.
void noteStatus(const HttpRequest& request, int statusCode) {
    if (statusCode != 401) return;
    const QByteArray authorization = request.headers.value("Authorization");
    if (!authorization.isEmpty()) SignInSession::instance().noteRefused(authorization);
}
}  // namespace

HttpCall::HttpCall(HttpRequest request, QObject* parent) : QObject(parent), request_(std::move(request)) {}

// Moves the reply out, so take it once: the optional stays engaged and a second call would return
// a moved-from reply.
HttpReply HttpCall::takeResult() {
    if (error_) std::rethrow_exception(error_);
    if (!reply_) throw ClientFailure(QStringLiteral("request did not finish"), request_.url);
    return std::move(*reply_);
}

void HttpCall::expire(qint64 timeoutMs) {
    if (done_) return;
    // Failing first closes the call, so an error or reply that cancelling brings about is ignored
    // and the time-out stands.
    fail(std::make_exception_ptr(TimeOutFailure(request_.url, timeoutMs)));
    cancel();
}

void HttpCall::complete(HttpReply reply) {
    if (done_) return;
    done_ = true;
    if (!reply.request) reply.request = HttpRequestLine{request_.method, request_.url};
    noteStatus(request_, reply.statusCode);
    reply_ = std::move(reply);
    emit finished();
}

void HttpCall::fail(std::exception_ptr error) {
    if (done_) return;
    done_ = true;
    error_ = std::move(error);
    emit finished();
}

void HttpCall::Awaiter::await_suspend(std::coroutine_handle<> handle) {
    connection_ = QObject::connect(call_.data(), &HttpCall::finished, call_.data(), [this, handle] {
        // Disconnecting comes before resuming because the resumed coroutine may destroy this
        // awaiter, and `connection_` with it.
        QObject::disconnect(connection_);
        handle.resume();
    });
}

HttpStreamCall::HttpStreamCall(HttpRequest request, QObject* parent) : QObject(parent), request_(std::move(request)) {}

void HttpStreamCall::abort() {
    if (done_) return;
    // Set before the transfer is cancelled, so whatever cancelling triggers cannot emit `ended`.
    done_ = true;
    cancelTransfer();
}

void HttpStreamCall::deliverHead(int statusCode, HttpHeaders headers) {
    if (done_ || headSeen_) return;
    headSeen_ = true;
    noteStatus(request_, statusCode);
    statusCode_ = statusCode;
    headers_ = std::move(headers);
    emit headReceived();
}

void HttpStreamCall::deliverBody(const QByteArray& bytes) {
    if (done_ || bytes.isEmpty()) return;
    // The byte limit holds for a stream too: a server that never stops talking is cut off.
    received_ += bytes.size();
    // A total equal to the limit passes; the piece that crosses it is dropped whole, and the
    // stream ends with an error before the transfer is cancelled.
    if (received_ > request_.maxReplyBytes) {
        failWith(QStringLiteral("reply larger than %1 bytes").arg(request_.maxReplyBytes));
        cancelTransfer();
        return;
    }
    emit bodyReceived(bytes);
}

void HttpStreamCall::end() {
    if (done_) return;
    done_ = true;
    emit ended();
}

void HttpStreamCall::failWith(const QString& message) {
    if (done_) return;
    done_ = true;
    // An empty error text means a normal end, so a failure without a message gets a default one.
    errorText_ = message.isEmpty() ? QStringLiteral("stream failed") : message;
    emit ended();
}

namespace {

// A stream over a whole-reply call, for transports that cannot stream.
class WholeReplyStreamCall : public HttpStreamCall {
public:
    WholeReplyStreamCall(const HttpRequest& request, HttpCall* call) : HttpStreamCall(request), call_(call) {
        call_->setParent(this);
        QObject::connect(call_, &HttpCall::finished, this, [this] { onFinished(); });
        // A transport may answer inside `start`: the caller connects only after this returns.
        if (call_->isDone()) QMetaObject::invokeMethod(this, [this] { onFinished(); }, Qt::QueuedConnection);
    }

protected:
    void cancelTransfer() override {
        // Expiring emits `finished`, which leads back to `onFinished`; the stream is already
        // marked done by then, so that returns without delivering.
        if (call_ && !call_->isDone()) call_->expire(0);
    }

private:
    void onFinished() {
        if (isDone()) return;
        try {
            HttpReply reply = call_->takeResult();
            // A listener may abort during any of these steps; the `done_` checks then turn the
            // remaining ones into no-ops.
            deliverHead(reply.statusCode, reply.headers);
            deliverBody(reply.body);
            end();
        } catch (const std::exception& e) {
            failWith(QString::fromUtf8(e.what()));
        }
    }

    QPointer<HttpCall> call_;
};

}  // namespace

HttpStreamCall* HttpTransport::startStream(const HttpRequest& request) {
    return new WholeReplyStreamCall(request, start(request));
}

HttpTransport& HttpTransport::current() {
    if (gCurrent) return *gCurrent;
    return QtHttpTransport::instance();
}

void HttpTransport::setCurrent(HttpTransport* transport) { gCurrent = transport; }

HttpTransport* HttpTransport::installed() { return gCurrent; }
