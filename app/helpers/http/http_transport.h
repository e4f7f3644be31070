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

// One request whose reply body is handed over piece by piece as it arrives (a server-sent event
// stream), instead of as one whole reply. The head comes first, then any number of pieces, then
// exactly one end (`ended`, with `errorText()` telling a failure from a normal close). `abort`
// closes the connection at once and nothing is emitted after it.
class APP_EXPORT HttpStreamCall : public QObject {
    Q_OBJECT
public:
    // How much of the body a transport may read from the connection ahead of the listener. Past
    // it the transport stops reading until the listener took the pieces, so a server that talks
    // faster than the app listens fills the connection's window, not the app's memory; and each
    // piece is at most this large, so the listener's own limits apply as the bytes arrive.
    static constexpr qint64 kReadAheadBytes = 64 * 1024;

    explicit HttpStreamCall(HttpRequest request, QObject* parent = nullptr);

    const HttpRequest& request() const { return request_; }
    bool isDone() const { return done_; }
    // The status and headers, once `headReceived` was emitted (0 before).
    int statusCode() const { return statusCode_; }
    const HttpHeaders& headers() const { return headers_; }
    // Why the stream failed; empty when it ended normally or is still open.
    const QString& errorText() const { return errorText_; }

    // Stops reading and closes the connection; no signal follows.
    void abort();

    // Used by transports.
    void deliverHead(int statusCode, HttpHeaders headers);
    void deliverBody(const QByteArray& bytes);
    void end();
    void failWith(const QString& message);

signals:
    void headReceived();
    void bodyReceived(const QByteArray& bytes);
    void ended();

protected:
    // Closes the underlying connection; the default does nothing.
    virtual void cancelTransfer() {}

private:
    HttpRequest request_;
    bool done_ = false;
    bool headSeen_ = false;
    int statusCode_ = 0;
    qint64 received_ = 0;
    HttpHeaders headers_;
    QString errorText_;
};

// The one interface between the app and HTTP. Production sends through QNetworkAccessManager;
// tests install a fake that answers by method and path.
class APP_EXPORT HttpTransport {
public:
    virtual ~HttpTransport() = default;
    // Starts one request; the caller owns the returned call.
    virtual HttpCall* start(const HttpRequest& request) = 0;
    // Starts one request whose body is handed over as it arrives; the caller owns the call.
    // The default waits for the whole reply and hands it over as one piece, so a transport
    // that cannot stream still answers.
    virtual HttpStreamCall* startStream(const HttpRequest& request);

    // The process-wide transport (production's unless a test installed another).
    static HttpTransport& current();
    // Installs a transport (not owned); nullptr goes back to production's.
    static void setCurrent(HttpTransport* transport);
    // The installed transport, or nullptr when production's is in use.
    static HttpTransport* installed();
};
