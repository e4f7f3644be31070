#include "app/helpers/http/http_transport.h"

#include "app/helpers/http/http_errors.h"
#include "app/helpers/http/qt_http_transport.h"

namespace {
HttpTransport* gCurrent = nullptr;
}

HttpCall::HttpCall(HttpRequest request, QObject* parent) : QObject(parent), request_(std::move(request)) {}

HttpReply HttpCall::takeResult() {
    if (error_) std::rethrow_exception(error_);
    if (!reply_) throw ClientFailure(QStringLiteral("request did not finish"), request_.url);
    return std::move(*reply_);
}

void HttpCall::expire(qint64 timeoutMs) {
    if (done_) return;
    fail(std::make_exception_ptr(TimeOutFailure(request_.url, timeoutMs)));
    cancel();
}

void HttpCall::complete(HttpReply reply) {
    if (done_) return;
    done_ = true;
    if (!reply.request) reply.request = HttpRequestLine{request_.method, request_.url};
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
        QObject::disconnect(connection_);
        handle.resume();
    });
}

HttpTransport& HttpTransport::current() {
    if (gCurrent) return *gCurrent;
    return QtHttpTransport::instance();
}

void HttpTransport::setCurrent(HttpTransport* transport) { gCurrent = transport; }

HttpTransport* HttpTransport::installed() { return gCurrent; }
