#pragma once
#include "app/core/app_export.h"
#include <QObject>
#include <QPointer>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>

#include "app/helpers/http/http_message.h"

// One request in flight. The transport completes it exactly once, with a reply or a failure;
// anything that arrives after that (a late reply after a time-out) is ignored.
class APP_EXPORT HttpCall : public QObject {
    Q_OBJECT
public:
    explicit HttpCall(HttpRequest request, QObject* parent = nullptr);

    const HttpRequest& request() const { return request_; }
    bool isDone() const { return done_; }
    // The reply, or throws the failure. Only after `finished`.
    HttpReply takeResult();

    // Ends the call with a time-out failure (if it is still open) and cancels the request.
    void expire(qint64 timeoutMs);

    // Used by transports.
    void complete(HttpReply reply);
    void fail(std::exception_ptr error);

    // `co_await call->untilFinished()` resumes once the call is done.
    class Awaiter {
    public:
        explicit Awaiter(HttpCall* call) : call_(call) {}
        ~Awaiter() { QObject::disconnect(connection_); }
        bool await_ready() const noexcept { return call_.isNull() || call_->isDone(); }
        void await_suspend(std::coroutine_handle<> handle);
        void await_resume() const noexcept {}

    private:
        QPointer<HttpCall> call_;
        QMetaObject::Connection connection_;
    };
    Awaiter untilFinished() { return Awaiter(this); }

signals:
    void finished();

protected:
    // Cancels the underlying request; the default does nothing.
    virtual void cancel() {}

private:
    HttpRequest request_;
    bool done_ = false;
    std::optional<HttpReply> reply_;
    std::exception_ptr error_;
};

// Deletes a call later, so a call finishing inside its own signal is not destroyed under it.
struct APP_EXPORT HttpCallDeleter {
    void operator()(HttpCall* call) const {
        if (call) call->deleteLater();
    }
};
using HttpCallPtr = std::unique_ptr<HttpCall, HttpCallDeleter>;

// The one interface between the app and HTTP. Production sends through QNetworkAccessManager;
// tests install a fake that answers by method and path.
class APP_EXPORT HttpTransport {
public:
    virtual ~HttpTransport() = default;
    // Starts one request; the caller owns the returned call.
    virtual HttpCall* start(const HttpRequest& request) = 0;

    // The process-wide transport (production's unless a test installed another).
    static HttpTransport& current();
    // Installs a transport (not owned); nullptr goes back to production's.
    static void setCurrent(HttpTransport* transport);
    // The installed transport, or nullptr when production's is in use.
    static HttpTransport* installed();
};
