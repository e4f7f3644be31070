#include "app/modules/tutor/store/duzeri_reply_stream.h"

#include <QLoggingCategory>

#include "app/helpers/clock.h"
#include "app/helpers/http/http_transport.h"
#include "app/models/json_kit.h"

Q_LOGGING_CATEGORY(lcDuzeriStream, "pelskora.tutor.stream")

namespace {

// The largest error body kept to read its message; the rest is dropped.
constexpr qsizetype kDuzeriStreamErrorBodyBytes = 64 * 1024;

// The message of a refused stream: err.message, else error, else "Stream failed (<status>)".
QString duzeriStreamRefusal(const QByteArray& body, int status) {
    const Json json = json_kit::parse(body);
    if (json.is_object()) {
        const Json& err = json_kit::valueAt(json, "err");
        if (err.is_object() && !json_kit::valueAt(err, "message").is_null()) return json_kit::textForm(json_kit::valueAt(err, "message"));
        if (!json_kit::valueAt(json, "error").is_null()) return json_kit::textForm(json_kit::valueAt(json, "error"));
    }
    return QStringLiteral("Stream failed (%1)").arg(status);
}

}  // namespace

DuzeriReplyStream::DuzeriReplyStream(HttpTransport* transport, HttpRequest request)
    : transport_(transport), request_(std::move(request)) {}

DuzeriReplyStream::~DuzeriReplyStream() {
    if (call_) {
        call_->abort();
        call_->deleteLater();
    }
}

void DuzeriReplyStream::start() {
    if (started_ || closed_) return;
    started_ = true;
    HttpTransport& transport = transport_ ? *transport_ : HttpTransport::current();
    call_ = transport.startStream(request_);
    call_->setParent(this);
    connect(call_, &HttpStreamCall::bodyReceived, this, &DuzeriReplyStream::onBody);
    connect(call_, &HttpStreamCall::ended, this, &DuzeriReplyStream::onEnded);
    lastHeardMs_ = Clock::monotonicMs();
    watchSilence();
}

void DuzeriReplyStream::watchSilence() {
    // One timer at a time, however many pieces arrive: when it fires early (something came
    // since), it waits again for the rest of the limit.
    if (!silenceLimitMs_ || silenceWatched_ || closed_) return;
    silenceWatched_ = true;
    QPointer<DuzeriReplyStream> self(this);
    Clock::singleShot(lastHeardMs_ + *silenceLimitMs_ - Clock::monotonicMs(), this, [self] {
        if (!self) return;
        self->silenceWatched_ = false;
        if (self->closed_) return;
        if (Clock::monotonicMs() - self->lastHeardMs_ < *self->silenceLimitMs_) return self->watchSilence();
        const QString why = QStringLiteral("nothing arrived for %1 s").arg(*self->silenceLimitMs_ / 1000);
        qCWarning(lcDuzeriStream).noquote() << "[Duzeri SSE] reading stopped:" << why;
        self->stopWith({}, QStringLiteral("Network error: ") + why);
    });
}

void DuzeriReplyStream::cancel() {
    if (closed_) return;
    if (call_) call_->abort();
    close(true);
}

void DuzeriReplyStream::onBody(const QByteArray& bytes) {
    if (closed_) return;
    lastHeardMs_ = Clock::monotonicMs();
    if (call_->statusCode() != 200) {
        if (errorBody_.size() < kDuzeriStreamErrorBodyBytes) errorBody_ += bytes.left(kDuzeriStreamErrorBodyBytes - errorBody_.size());
        return;
    }
    const QList<DuzeriStreamEvent> read = reader_.feed(bytes);
    if (reader_.failure()) return stopWith(read, failureText());
    emitAll(joinDeltas(read));
}

void DuzeriReplyStream::stopWith(const QList<DuzeriStreamEvent>& read, const QString& message) {
    // The connection goes before the listener hears anything: whatever the listener does with
    // the text that came, nothing more is read or held meanwhile.
    if (call_) call_->abort();
    QPointer<DuzeriReplyStream> guard(this);
    emitAll(joinDeltas(read));
    if (!guard || closed_) return;
    emit event(DuzeriStreamEvent::error(message));
    if (guard) close(false);
}

QList<DuzeriStreamEvent> DuzeriReplyStream::joinDeltas(QList<DuzeriStreamEvent> events) {
    QList<DuzeriStreamEvent> out;
    for (DuzeriStreamEvent& e : events) {
        if (e.kind == DuzeriStreamEvent::Kind::delta && !out.isEmpty() && out.last().kind == DuzeriStreamEvent::Kind::delta)
            out.last().text += e.text;
        else
            out.append(std::move(e));
    }
    return out;
}

void DuzeriReplyStream::onEnded() {
    if (closed_) return;
    qCDebug(lcDuzeriStream).noquote() << "[Duzeri SSE] reply ended with status" << call_->statusCode()
                                      << (call_->errorText().isEmpty() ? QString() : QStringLiteral("after a failure: ") + call_->errorText());
    if (!call_->errorText().isEmpty()) {
        // Whatever complete lines came before the loss were shown; the rest is lost with it.
        emit event(DuzeriStreamEvent::error(QStringLiteral("Network error: ") + call_->errorText()));
    } else if (call_->statusCode() != 200) {
        emit event(DuzeriStreamEvent::error(duzeriStreamRefusal(errorBody_, call_->statusCode())));
    } else {
        emitAll(joinDeltas(reader_.finish()));
        if (reader_.failure() && !closed_) emit event(DuzeriStreamEvent::error(failureText()));
    }
    close(false);
}

QString DuzeriReplyStream::failureText() const {
    // A size limit is the server's fault, not the connection's: the student reads why the
    // reply stopped, below the part that came.
    if (reader_.limitReached()) return QStringLiteral("The reply was stopped: ") + *reader_.failure() + QLatin1Char('.');
    return QStringLiteral("Network error: ") + *reader_.failure();
}

void DuzeriReplyStream::emitAll(const QList<DuzeriStreamEvent>& events) {
    QPointer<DuzeriReplyStream> guard(this);
    for (const DuzeriStreamEvent& e : events) {
        if (!guard || closed_) return;  // a listener may cancel inside its handler
        emit event(e);
    }
}

void DuzeriReplyStream::close(bool cancelled) {
    if (closed_) return;
    closed_ = true;
    // Listeners hear the end from the event loop, never inside their own call to `cancel`. The
    // owner deletes the stream after that: a queued listener would miss the signal of a stream
    // that deleted itself first.
    QMetaObject::invokeMethod(this, [this, cancelled] { emit closed(cancelled); }, Qt::QueuedConnection);
}
