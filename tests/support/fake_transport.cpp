/*
 * Answers HTTP requests from scripts kept per method and path, in place of a network. Both start
 * and startStream log the request with its time, take the next scripted answer and pass it on, to
 * deliver for a whole reply or to playStream for a streamed one. A whole reply without delay is
 * played before start returns, whereas a stream is handed to a clock timer even at zero delay. The
 * constructor swaps this object in as the current transport and the destructor swaps the former
 * one back, so nested fakes must be destroyed in reverse order of creation.
 */
#include "tests/support/fake_transport.h"

#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <stdexcept>

#include "app/helpers/clock.h"
#include "app/helpers/http/http_errors.h"

namespace testing_support {

namespace {

// Upper-casing lets "get" and "GET" share one script. The path keeps its case, and since lookups
// pass only the URL's path, a query string plays no part in the match.
QString scriptKey(const QByteArray& method, const QString& path) {
    return QString::fromLatin1(method.toUpper()) + QLatin1Char(' ') + path;
}

void deliver(HttpCall* call, const FakeTransport::Answer& answer) {
    const QUrl url = call->request().url;
    switch (answer.fault) {
    // Both leave the call pending and look alike here; the difference is made in start, which runs
    // onSent for Hang but not for Unreachable.
    case FakeTransport::Fault::Hang:
    case FakeTransport::Fault::Unreachable:
        return;
    case FakeTransport::Fault::Connection:
        call->fail(std::make_exception_ptr(ConnectionFailure(QStringLiteral("Connection refused"), url)));
        return;
    case FakeTransport::Fault::Client:
        call->fail(std::make_exception_ptr(ClientFailure(QStringLiteral("client failed"), url)));
        return;
    case FakeTransport::Fault::Other:
        call->fail(std::make_exception_ptr(std::runtime_error("not a transport failure")));
        return;
    case FakeTransport::Fault::None:
        break;
    }
    HttpReply reply;
    reply.statusCode = answer.status;
    reply.headers = answer.headers;
    reply.body = answer.body;
    // As the real transport does: the status first, as its head is read.
    if (call->request().onStatus) call->request().onStatus(reply.statusCode);
    call->complete(std::move(reply));
}

// Plays a scripted streamed answer: the head at once, then each piece on the app clock, then
// the end (or the lost connection). Pieces scheduled after an abort are dropped by the call.
void playStream(HttpStreamCall* call, const FakeTransport::Answer& answer) {
    switch (answer.fault) {
    case FakeTransport::Fault::Connection:
        return call->failWith(QStringLiteral("Connection refused"));
    case FakeTransport::Fault::Client:
    case FakeTransport::Fault::Other:
        return call->failWith(QStringLiteral("client failed"));
    case FakeTransport::Fault::Unreachable:
        return;
    // Hang comes through here as well as None: its head and pieces are delivered, and finish then
    // withholds the end.
    default:
        break;
    }
    call->deliverHead(answer.status, answer.headers);
    // Without chunks the body is one piece even if it is empty, so there is at least one
    // deliverBody.
    const QList<QByteArray> pieces = answer.chunks.isEmpty() ? QList<QByteArray>{answer.body} : answer.chunks;
    // Whoever receives a piece may delete the call; the guard then reads null, and the remaining
    // pieces and the end are skipped.
    QPointer<HttpStreamCall> guard(call);
    const bool hang = answer.fault == FakeTransport::Fault::Hang;
    const bool cut = answer.cutOff;
    auto finish = [guard, hang, cut] {
        if (!guard || hang) return;
        if (cut) guard->failWith(QStringLiteral("Connection closed"));
        else guard->end();
    };
    if (answer.chunkIntervalMs <= 0) {
        for (const QByteArray& piece : pieces)
            if (guard) guard->deliverBody(piece);
        return finish();
    }
    // Timers are all set up front, counted from the head: three pieces at an interval of 50 go out
    // at 50, 100 and 150 ms, and the end follows at 200.
    for (int i = 0; i < pieces.size(); ++i) {
        const QByteArray piece = pieces[i];
        Clock::singleShot(answer.chunkIntervalMs * (i + 1), call, [guard, piece] {
            if (guard) guard->deliverBody(piece);
        });
    }
    Clock::singleShot(answer.chunkIntervalMs * (pieces.size() + 1), call, finish);
}

}  // namespace

// The member is initialised before the body runs, so it holds the transport that was installed
// before this one.
FakeTransport::FakeTransport() : previous_(HttpTransport::installed()) { HttpTransport::setCurrent(this); }

FakeTransport::~FakeTransport() { HttpTransport::setCurrent(previous_); }

void FakeTransport::on(const QByteArray& method, const QString& path, QList<Answer> answers) {
    // Replaces the whole script of that method and path, including answers not yet used.
    scripts_.insert(scriptKey(method, path), std::move(answers));
}

int FakeTransport::count(const QByteArray& method, const QString& path) const {
    int n = 0;
    for (const auto& r : requests) {
        if (r.method.toUpper() == method.toUpper() && r.url.path() == path) ++n;
    }
    return n;
}

FakeTransport::Answer FakeTransport::next(const HttpRequest& request) {
    auto it = scripts_.find(scriptKey(request.method, request.url.path()));
    if (it == scripts_.end() || it->isEmpty()) return fallback_;
    // The last answer is copied and left in place, so a script of A, B yields A, B, B and so on.
    // An empty list counts as no script.
    if (it->size() == 1) return it->first();
    return it->takeFirst();
}

HttpCall* FakeTransport::start(const HttpRequest& request) {
    requests.append(request);
    // Appended in step with the request, so the same index in both lists belongs to the same call.
    startTimes.append(Clock::nowMs());
    auto* call = new HttpCall(request);
    const Answer answer = next(request);
    // A server took the request unless it could not be reached at all.
    if (request.onSent && answer.fault != Fault::Connection && answer.fault != Fault::Unreachable) request.onSent();
    if (answer.delayMs > 0) {
        Clock::singleShot(answer.delayMs, call, [call, answer] { deliver(call, answer); });
    } else {
        deliver(call, answer);
    }
    return call;
}

HttpStreamCall* FakeTransport::startStream(const HttpRequest& request) {
    requests.append(request);
    startTimes.append(Clock::nowMs());
    auto* call = new HttpStreamCall(request);
    streams_.append(call);
    const Answer answer = next(request);
    // Never inside startStream: the caller connects to the call after it returns.
    const qint64 delay = std::max<qint64>(answer.delayMs, 0);
    Clock::singleShot(delay, call, [call, answer] { playStream(call, answer); });
    return call;
}

int FakeTransport::openStreams() const {
    int n = 0;
    // A deleted call leaves a null pointer in the list, which is not counted as open.
    for (const auto& call : streams_)
        if (call && !call->isDone()) ++n;
    return n;
}

}  // namespace testing_support
