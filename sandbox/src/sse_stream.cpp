/*
 * Streams server-sent events over an HTTP responder. open() writes the status line and headers
 * before it hands the stream out, send() then writes one framed event at a time, and close()
 * disconnects and schedules deletion. play() drives all three from a timer.
 */
#include "sandbox/src/sse_stream.h"

namespace sandbox {

SseStream::SseStream(QHttpServerResponder&& responder, QTcpSocket* socket)
    : QObject(socket), responder_(std::move(responder)), socket_(socket) {}

SseStream* SseStream::open(QHttpServerResponder&& responder) {
    // Read before the responder is moved from on the next line.
    QTcpSocket* socket = responder.socket();
    auto* stream = new SseStream(std::move(responder), socket);
    stream->responder_->writeStatusLine(QHttpServerResponder::StatusCode::Ok);
    stream->responder_->writeHeader("Content-Type", "text/event-stream");
    stream->responder_->writeHeader("Cache-Control", "no-cache");
    stream->responder_->writeHeader("Connection", "close");
    stream->responder_->writeBody(QByteArray());  // ends the headers
    return stream;
}

void SseStream::play(QHttpServerResponder&& responder, QList<QByteArray> chunks, int intervalMs, QByteArray eventName) {
    SseStream* stream = open(std::move(responder));
    auto* timer = new QTimer(stream);
    timer->setInterval(intervalMs);
    // Three chunks at 100 ms go out at 100, 200 and 300 ms, and the close follows at 400; an empty
    // list closes on the first tick.
    QObject::connect(timer, &QTimer::timeout, stream, [stream, timer, chunks, eventName, next = 0]() mutable {
        if (next < chunks.size()) {
            stream->send(chunks[next++], eventName);
            return;
        }
        timer->stop();
        stream->close();
    });
    timer->start();
}

QByteArray SseStream::frame(const QByteArray& data, const QByteArray& eventName) {
    QByteArray out;
    if (!eventName.isEmpty()) out += "event: " + eventName + "\n";
    // Empty pieces are kept, so empty data still gives one "data: " line.
    for (const QByteArray& line : data.split('\n')) out += "data: " + line + "\n";
    return out + "\n";
}

void SseStream::send(const QByteArray& data, const QByteArray& eventName) {
    if (!socket_ || socket_->state() != QAbstractSocket::ConnectedState) return;
    responder_->writeBody(frame(data, eventName));
    socket_->flush();
}

void SseStream::close() {
    if (socket_ && socket_->state() == QAbstractSocket::ConnectedState) socket_->disconnectFromHost();
    // Deferred because play() calls this from a timer the stream owns.
    deleteLater();
}

}  // namespace sandbox
