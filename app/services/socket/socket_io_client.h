#pragma once
#include "app/core/app_export.h"
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QUrlQuery>
#include <memory>

#include "app/helpers/http/http_message.h"
#include "app/models/json_kit.h"
#include "app/services/socket/reconnect_backoff.h"

class QWebSocket;

// A Socket.IO client of the default namespace over the WebSocket transport only (no long
// polling). It connects when started, answers the server's heartbeat, gives up a try that is
// not connected within the connect time-out, and after every loss tries again without limit,
// pausing as ReconnectBackoff says (the pauses start over only after a connection that lasted).
// `stop` ends it for good.
//
// The connection URL carries the query items (the platform reads the sign-in token from one),
// so it is never written to a log.
class APP_EXPORT SocketIoClient : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kMaxSocketMessageBytes = 1024 * 1024;
    struct Options {
        QUrlQuery query;
        qint64 reconnectionDelayMs = 2000;
        qint64 reconnectionDelayMaxMs = 30000;
        double randomizationFactor = 0.5;
        qint64 connectTimeoutMs = 20000;
        // The largest message (and frame) the connection takes in; a larger one is dropped with
        // the connection, which then reconnects. Pushes and discussion events are small (a post's
        // text, a chunk of an answer): a megabyte is far above any of them.
        qint64 maxMessageBytes = kMaxSocketMessageBytes;
        // A connection that lasted this long was a good one: after its loss the pauses start
        // again from the first. One lost sooner (a server that refuses or breaks every
        // connection right after the handshake) lengthens the pause as a failed try does.
        qint64 stableConnectionMs = 30000;
        ReconnectBackoff::Random random;  // tests fix the spread
    };

    // `endpoint`: scheme, host and port of the server ("http://host:5001"); the path
    // "/socket.io/" is added.
    SocketIoClient(QUrl endpoint, Options options, QObject* parent = nullptr);
    ~SocketIoClient() override;

    // Starts connecting (once).
    void start();
    // Closes the connection and stops reconnecting; nothing is emitted afterwards.
    void stop();
    bool isConnected() const { return connected_; }
    bool isStopped() const { return stopped_; }

    // Sends an event with one argument; false when not connected (nothing is queued).
    bool emitEvent(const QString& name, const Json& data);
    // The WebSocket address of the connection (for tests; holds the query).
    QUrl webSocketUrl() const;

signals:
    void connected();
    // The connection was lost (or a try failed); the reason is short and holds no address.
    void disconnected(const QString& reason);
    void connectError(const QString& error);
    // One server event with its arguments (a JSON array without the name).
    void event(const QString& name, const Json& args);
    // The pause chosen before the next try (tests read the schedule).
    void reconnectScheduled(qint64 delayMs, int attempt);

private:
    void openSocket();
    void onFrame(const QString& text);
    void onSocketClosed();
    void lose(const QString& reason);
    void scheduleReconnect();
    void armHeartbeatWatch();
    void checkHeartbeat();
    void send(const QByteArray& frame);

    QUrl endpoint_;
    Options options_;
    ReconnectBackoff backoff_;
    QWebSocket* socket_ = nullptr;
    bool started_ = false;
    bool stopped_ = false;
    bool connected_ = false;
    bool reconnectPending_ = false;
    qint64 pingWindowMs_ = 45000;
    // Generation of the current socket: a timer armed for an older one does nothing.
    quint64 generation_ = 0;
    // When the server's heartbeat is overdue. One timer watches it, however many pings come:
    // a ping only moves the time, so a flood of pings costs no timer each.
    qint64 heartbeatDueMs_ = 0;
    bool heartbeatWatched_ = false;
    qint64 connectedAtMs_ = 0;
    std::shared_ptr<QObject> timers_;
};
