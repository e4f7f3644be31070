#pragma once
#include <QByteArray>
#include <QHttpServerResponder>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <optional>

namespace sandbox {

// A server-sent-event stream on one connection: a status line and headers without a length,
// then "data: …\n\n" chunks as they come, and the connection closed at the end. Lives as a child
// of the socket, so a client that goes away ends it.
class SseStream : public QObject {
    Q_OBJECT
public:
    // Starts the stream on the responder; the stream object is owned by the connection.
    static SseStream* open(QHttpServerResponder&& responder);
    // Starts a stream that sends the chunks one per interval and then closes.
    static void play(QHttpServerResponder&& responder, QList<QByteArray> chunks, int intervalMs,
                     QByteArray eventName = {});

    // One event; multi-line data becomes several "data:" lines, as the format requires.
    void send(const QByteArray& data, const QByteArray& eventName = {});
    void close();
    // False once the client has gone away (its socket closed).
    bool isConnected() const { return socket_ && socket_->state() == QAbstractSocket::ConnectedState; }
    static QByteArray frame(const QByteArray& data, const QByteArray& eventName = {});

private:
    SseStream(QHttpServerResponder&& responder, QTcpSocket* socket);
    std::optional<QHttpServerResponder> responder_;
    QPointer<QTcpSocket> socket_;
};

}  // namespace sandbox
