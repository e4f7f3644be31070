/*
 * Keeps one WebSocket at a time and replaces it after a loss until stopped. openSocket starts a
 * try, onFrame carries it through the Engine.IO handshake and the Socket.IO namespace connect, and
 * lose tears it down and schedules the next openSocket. Timers capture generation_ or recheck the
 * state when they fire, so one left over from an earlier socket cannot disturb the current one.
 * Once stopped_ is set, the client cannot be started again.
 */
#include "app/services/socket/socket_io_client.h"

#include <QWebSocket>

#include "app/helpers/clock.h"
#include "app/services/socket/socket_io_packet.h"
#include "app/services/socket/socket_log.h"

using namespace socket_io;

// backoff_ is built from options_, which must therefore stay declared before it: members are
// initialised in declaration order.
SocketIoClient::SocketIoClient(QUrl endpoint, Options options, QObject* parent)
    : QObject(parent), endpoint_(std::move(endpoint)), options_(std::move(options)),
      backoff_(options_.reconnectionDelayMs, options_.reconnectionDelayMaxMs, options_.randomizationFactor, options_.random),
      timers_(std::make_shared<QObject>()) {}

SocketIoClient::~SocketIoClient() {
    stopped_ = true;
    if (socket_) {
        // Signals are cut first, because abort can emit disconnected, which would call into an
        // object being destroyed. Unlike stop, this sends no farewell packet.
        socket_->disconnect(this);
        socket_->abort();
        socket_->deleteLater();
    }
}

QUrl SocketIoClient::webSocketUrl() const {
    QUrl url = endpoint_;
    // "https" and "wss" give "wss"; any other scheme gives "ws". A path in the endpoint is
    // replaced.
    url.setScheme(endpoint_.scheme() == QLatin1String("https") || endpoint_.scheme() == QLatin1String("wss") ? QStringLiteral("wss")
                                                                                                             : QStringLiteral("ws"));
    url.setPath(QStringLiteral("/socket.io/"));
    QUrlQuery query = options_.query;
    // Engine.IO protocol version 4, added to a copy of the query so that repeated tries do not
    // pile up items.
    query.addQueryItem(QStringLiteral("EIO"), QStringLiteral("4"));
    query.addQueryItem(QStringLiteral("transport"), QStringLiteral("websocket"));
    url.setQuery(query);
    return url;
}

void SocketIoClient::start() {
    if (started_ || stopped_) return;
    started_ = true;
    openSocket();
}

void SocketIoClient::stop() {
    if (stopped_) return;
    stopped_ = true;
    // Voids the pending connect time-out and reconnect timers, which compare their captured number
    // with this one.
    ++generation_;
    if (socket_) {
        QWebSocket* s = socket_;
        socket_ = nullptr;
        s->disconnect(this);
        // Sends "41", the Socket.IO disconnect for the default namespace, and only if that
        // namespace was joined.
        if (connected_) s->sendTextMessage(QString::fromLatin1(encode(Packet{PacketType::disconnect, QStringLiteral("/"), {}, nullptr})));
        s->close();
        s->deleteLater();
    }
    connected_ = false;
}

void SocketIoClient::openSocket() {
    if (stopped_) return;
    reconnectPending_ = false;
    const quint64 gen = ++generation_;
    socket_ = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    // Without a cap, Qt takes messages of up to 2 GB, and unfinished fragments pile up the same
    // way: a hostile server could take the program's memory with one message.
    const quint64 cap = quint64(qBound<qint64>(1, options_.maxMessageBytes, kMaxReplyBytes));
    // Frames and assembled messages have separate limits in Qt, so both are set. An option of zero
    // or less becomes one byte.
    socket_->setMaxAllowedIncomingFrameSize(cap);
    socket_->setMaxAllowedIncomingMessageSize(cap);
    connect(socket_, &QWebSocket::textMessageReceived, this, &SocketIoClient::onFrame);
    // The close code is read before onSocketClosed, since lose clears socket_.
    connect(socket_, &QWebSocket::disconnected, this, [this] {
        if (socket_ && socket_->closeCode() == QWebSocketProtocol::CloseCodeTooMuchData)
            qCWarning(lcSocket).noquote() << "a message over" << socket_->maxAllowedIncomingMessageSize()
                                          << "bytes was dropped with its connection";
        onSocketClosed();
    });
    // A refused or broken connection may end with an error alone, without "disconnected".
    connect(socket_, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this, [this](QAbstractSocket::SocketError) { lose(QStringLiteral("transport error")); });
    socket_->open(webSocketUrl());
    // A try that does not reach the namespace in time is given up and retried.
    Clock::singleShot(options_.connectTimeoutMs, timers_.get(), [this, gen] {
        // The time-out covers the whole way to the namespace connect, not just the opening of the
        // socket.
        if (gen != generation_ || connected_ || stopped_) return;
        emit connectError(QStringLiteral("timeout"));
        lose(QStringLiteral("connect timeout"));
    });
}

void SocketIoClient::send(const QByteArray& frame) {
    if (socket_) socket_->sendTextMessage(QString::fromUtf8(frame));
}

bool SocketIoClient::emitEvent(const QString& name, const Json& data) {
    // An open socket is not enough: connected_ becomes true only when the server has accepted the
    // namespace.
    if (!connected_ || !socket_) return false;
    send(eventFrame(name, data));
    return true;
}

void SocketIoClient::armHeartbeatWatch() {
    // With a 45000 ms window, a connect at 0 sets the limit to 45000. A ping at 25000 moves it to
    // 70000, so the check at 45000 finds 25000 left and waits that long again.
    heartbeatDueMs_ = Clock::monotonicMs() + pingWindowMs_;
    if (heartbeatWatched_) return;  // the pending check finds the later time and waits on
    heartbeatWatched_ = true;
    Clock::singleShot(pingWindowMs_, timers_.get(), [this] { checkHeartbeat(); });
}

void SocketIoClient::checkHeartbeat() {
    // Cleared before the early return; otherwise the next connection would believe a check was
    // still pending and go unwatched.
    heartbeatWatched_ = false;
    // Between connections nothing is watched; the next connection arms the watch again.
    if (stopped_ || !connected_) return;
    const qint64 left = heartbeatDueMs_ - Clock::monotonicMs();
    if (left <= 0) return lose(QStringLiteral("ping timeout"));
    heartbeatWatched_ = true;
    Clock::singleShot(left, timers_.get(), [this] { checkHeartbeat(); });
}

void SocketIoClient::onFrame(const QString& text) {
    const QByteArray frame = text.toUtf8();
    if (frame.isEmpty()) return;
    switch (EngineType(frame[0])) {
    case EngineType::open:
        // An unreadable handshake keeps the previous window, and the namespace connect is still
        // requested.
        if (const auto info = decodeOpen(frame)) pingWindowMs_ = info->heartbeatWindowMs();
        send(encode(Packet{PacketType::connect, QStringLiteral("/"), {}, nullptr}));
        return;
    case EngineType::ping:
        send(QByteArray(1, char(EngineType::pong)));
        if (connected_) armHeartbeatWatch();
        return;
    case EngineType::close:
        lose(QStringLiteral("transport close"));
        return;
    case EngineType::message:
        break;
    default:
        return;
    }
    const auto packet = decode(frame);
    if (!packet || packet->nsp != QLatin1String("/")) return;
    switch (packet->type) {
    case PacketType::connect:
        // Set before the signal, so that slots of connected can already call emitEvent.
        connected_ = true;
        connectedAtMs_ = Clock::monotonicMs();
        armHeartbeatWatch();
        emit connected();
        return;
    case PacketType::connectError:
        emit connectError(json_kit::textForm(json_kit::valueAt(packet->data, "message")));
        lose(QStringLiteral("connect error"));
        return;
    case PacketType::disconnect:
        lose(QStringLiteral("io server disconnect"));
        return;
    case PacketType::event:
        // The array ["inapp_push", {...}] becomes the name and the arguments [{...}]. An event
        // without a leading string name is ignored.
        if (packet->data.is_array() && !packet->data.empty() && packet->data[0].is_string()) {
            Json args = Json::array();
            for (std::size_t i = 1; i < packet->data.size(); ++i) args.push_back(packet->data[i]);
            emit event(json_kit::toQString(packet->data[0].get<std::string>()), args);
        }
        return;
    default:
        return;
    }
}

void SocketIoClient::onSocketClosed() { lose(QStringLiteral("transport close")); }

void SocketIoClient::lose(const QString& reason) {
    // One loss can be reported twice, by an error and by a close. The pending flag lets only the
    // first through, so the backoff advances one step per loss.
    if (stopped_ || reconnectPending_) return;
    const bool wasConnected = connected_;
    connected_ = false;
    ++generation_;
    // With the default of 30000 ms, a connection lost after 29 seconds keeps the pauses growing,
    // and one lost after 30 starts them over.
    if (wasConnected && Clock::monotonicMs() - connectedAtMs_ >= options_.stableConnectionMs) backoff_.reset();
    if (socket_) {
        QWebSocket* s = socket_;
        socket_ = nullptr;
        // Cut before abort, whose disconnected signal would otherwise re-enter this method.
        s->disconnect(this);
        s->abort();
        s->deleteLater();
    }
    // A slot may call stop here; scheduleReconnect checks stopped_ and then plans nothing.
    if (wasConnected) emit disconnected(reason);
    else qCDebug(lcSocket).noquote() << "connection try failed:" << reason;
    scheduleReconnect();
}

void SocketIoClient::scheduleReconnect() {
    if (stopped_) return;
    reconnectPending_ = true;
    // next counts the try before attempts is read, so the first signal after a reset carries 1.
    const qint64 delay = backoff_.next();
    emit reconnectScheduled(delay, backoff_.attempts());
    const quint64 gen = generation_;
    Clock::singleShot(delay, timers_.get(), [this, gen] {
        if (gen != generation_ || stopped_) return;
        openSocket();
    });
}
