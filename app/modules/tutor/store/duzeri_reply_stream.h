#pragma once
#include <QObject>
#include <QPointer>
#include <optional>

#include "app/helpers/http/http_message.h"
#include "app/modules/tutor/store/duzeri_sse_reader.h"

class HttpStreamCall;
class HttpTransport;

// One streamed tutor reply: a POST whose answer arrives as server-sent events. Nothing is sent
// until `start`. Every problem (a refused status, a lost connection, a body that is not UTF-8)
// becomes one `error` event before the end, never a failure of the stream. `closed` comes exactly
// once, after the last event or after `cancel`, from the event loop; the owner deletes the object
// once it has heard it (deleting it earlier closes the connection too).
class DuzeriReplyStream : public QObject {
    Q_OBJECT
public:
    // `transport` is not owned; null means the app's.
    DuzeriReplyStream(HttpTransport* transport, HttpRequest request);
    ~DuzeriReplyStream() override;

    void start();
    // Stops reading and closes the connection at once; no event follows.
    void cancel();
    bool isClosed() const { return closed_; }
    // Ends the stream with an error once nothing has arrived for `ms` (for a listener that has
    // no stop to offer); set before `start`. Without it a stream lasts as long as the server
    // keeps the connection open.
    void setSilenceLimit(qint64 ms) { silenceLimitMs_ = ms; }

signals:
    void event(const DuzeriStreamEvent& event);
    // `cancelled` is true when `cancel` ended the stream.
    void closed(bool cancelled);

private:
    void onBody(const QByteArray& bytes);
    void onEnded();
    void emitAll(const QList<DuzeriStreamEvent>& events);
    QString failureText() const;
    void close(bool cancelled);
    // Ends the stream with `message` as its last event and closes the connection first.
    void stopWith(const QList<DuzeriStreamEvent>& read, const QString& message);
    void watchSilence();

    // The events of one piece with each run of deltas joined into one: the text is the same, and
    // a piece of thousands of tiny deltas costs the listener one change, not thousands.
    static QList<DuzeriStreamEvent> joinDeltas(QList<DuzeriStreamEvent> events);

    HttpTransport* transport_;
    HttpRequest request_;
    HttpStreamCall* call_ = nullptr;
    DuzeriSseReader reader_;
    QByteArray errorBody_;
    bool started_ = false;
    bool closed_ = false;
    std::optional<qint64> silenceLimitMs_;
    qint64 lastHeardMs_ = 0;
    bool silenceWatched_ = false;
};
