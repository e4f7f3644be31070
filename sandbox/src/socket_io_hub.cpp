/*
 * Serves Socket.IO over Engine.IO 4, by long polling and by WebSocket. A handshake on either
 * transport makes a client; its packets then pass from onEnginePacket() to onSocketPacket() and,
 * for events, to onEvent() and the registered handler. Everything sent goes through sendEngine(),
 * which writes to the WebSocket or queues in the outbox until a held poll can carry it. A polling
 * client may upgrade: its new socket stays a probe until the client confirms the switch. Callbacks
 * keep the session id and look the client up again, and find() treats a closing client as gone.
 */
#include "sandbox/src/socket_io_hub.h"

#include "sandbox/src/clock.h"
#include <QDateTime>
#include <QUrlQuery>
#include <QUuid>
#include <cstdio>

#include "sandbox/src/reply.h"

namespace sandbox {

namespace {

// Separates the packets that share one polling body; a WebSocket message carries a single packet
// and needs none.
constexpr char kRecordSeparator = '\x1e';
constexpr int kMaxPayload = 1000000;

QString hubNewId() { return QUuid::createUuid().toString(QUuid::Id128).left(20); }

// Engine.IO errors are JSON bodies with a numeric code, as its reference server sends them.
void engineError(Response& response, int code, const char* message) {
    reply::json(response, Json{{"code", code}, {"message", message}}, Status::BadRequest);
}

// The names are tried in this order and the first one with a value wins.
QString tokenFromQuery(const QUrlQuery& query) {
    for (const char* key : {"Authorization", "authorization", "token"}) {
        const QString value = query.queryItemValue(QLatin1String(key), QUrl::FullyDecoded);
        if (!value.isEmpty()) return value;
    }
    return {};
}

}  // namespace

SocketIoHub::SocketIoHub(int pingIntervalMs, int pingTimeoutMs, QObject* parent)
    : QObject(parent), pingIntervalMs_(pingIntervalMs), pingTimeoutMs_(pingTimeoutMs) {}

SocketIoHub::~SocketIoHub() = default;

SocketIoHub::Client& SocketIoHub::createClient(const QString& token) {
    auto client = std::make_unique<Client>();
    client->sid = hubNewId();
    client->token = token;
    // Counts as a first pong, so that onHeartbeat() measures the silence from the handshake.
    client->lastPongMs = nowMs();
    client->heartbeat.setInterval(pingIntervalMs_);
    // The client lives on the heap, so this reference stays good when the pointer moves into the
    // map below.
    Client& ref = *client;
    connect(&ref.heartbeat, &QTimer::timeout, this, [this, sid = ref.sid] {
        if (Client* c = find(sid)) onHeartbeat(*c);
    });
    ref.heartbeat.start();
    clients_[ref.sid] = std::move(client);
    return ref;
}

SocketIoHub::Client* SocketIoHub::find(const QString& sid) {
    const auto it = clients_.find(sid);
    return it == clients_.end() || it->second->closing ? nullptr : it->second.get();
}

// Packet type 0 opens the session. The WebSocket upgrade is offered only to a client that starts
// by polling; one that is already on a WebSocket gets an empty list.
QByteArray SocketIoHub::openPacket(bool offerUpgrade, const Client& client) const {
    const Json open{{"sid", client.sid.toStdString()},
                    {"upgrades", offerUpgrade ? Json::array({"websocket"}) : Json::array()},
                    {"pingInterval", pingIntervalMs_},
                    {"pingTimeout", pingTimeoutMs_},
                    {"maxPayload", kMaxPayload}};
    return "0" + QByteArray::fromStdString(open.dump());
}

void SocketIoHub::handlePolling(const Request& request, Response& response) {
    if (request.queryValue(QStringLiteral("EIO")) != QLatin1String("4"))
        return engineError(response, 5, "Unsupported protocol version");
    if (request.queryValue(QStringLiteral("transport")) != QLatin1String("polling"))
        return engineError(response, 0, "Transport unknown");
    const QString sid = request.queryValue(QStringLiteral("sid"));
    // No session id means a handshake: the open packet is the whole answer, and the client polls
    // again with the id it got.
    if (sid.isEmpty()) {
        if (request.method != QLatin1String("GET")) return engineError(response, 2, "Bad handshake method");
        Client& client = createClient(tokenFromQuery(request.query));
        return reply::text(response, openPacket(true, client), "text/plain; charset=UTF-8");
    }
    Client* client = find(sid);
    if (!client) return engineError(response, 1, "Session ID unknown");
    if (request.method == QLatin1String("POST")) {
        // A packet may close the client halfway through the loop; the reference still holds,
        // because close() only queues the removal.
        for (const QByteArray& packet : request.http.body().split(kRecordSeparator))
            if (!packet.isEmpty()) onEnginePacket(*client, packet);
        return reply::text(response, "ok", "text/html");
    }
    // After the upgrade the outbox is no longer used for sending, so a poll would have nothing to
    // wait for.
    if (client->webSocket) return engineError(response, 3, "Bad request");
    // A GET waits until there is something to send; a second GET replaces the first.
    response.takeOver([this, sid](QHttpServerResponder&& responder) {
        // Looked up again by id rather than captured, so a client that closed in the meantime is
        // noticed.
        Client* c = find(sid);
        if (!c) return;
        // The older poll is ended with a noop packet (type 6), along with whatever was queued,
        // before the new one takes its place.
        if (c->heldPoll) {
            c->outbox.prepend("6");
            flushPoll(*c);
        }
        c->heldPollSocket = responder.socket();
        c->heldPoll.emplace(std::move(responder));
        // Packets queued between two polls go out at once; with an empty outbox the poll stays
        // held.
        flushPoll(*c);
    });
}

// Answers the held poll with everything queued, or does nothing while either is missing. A poll
// carries one answer, so the responder is given up afterwards and the next packets wait for the
// next GET.
void SocketIoHub::flushPoll(Client& client) {
    if (!client.heldPoll || client.outbox.isEmpty()) return;
    // If the poll's connection is gone the outbox is kept, and the client's next poll collects it.
    if (client.heldPollSocket && client.heldPollSocket->state() == QAbstractSocket::ConnectedState) {
        Response::writeWhole(*client.heldPoll, Status::Ok, "text/plain; charset=UTF-8",
                             client.outbox.join(kRecordSeparator));
        client.outbox.clear();
    }
    client.heldPoll.reset();
    client.heldPollSocket.clear();
}

// Decides before the WebSocket handshake is completed. When it returns false the refusal holds the
// JSON error body; when it returns true the refusal is left untouched. A missing session id is
// fine, since adoptWebSocket() then starts a new session.
bool SocketIoHub::acceptsUpgrade(const QUrl& url, QByteArray* refusal) const {
    const QUrlQuery query(url);
    if (query.queryItemValue(QStringLiteral("EIO")) != QLatin1String("4")) {
        *refusal = R"({"code":5,"message":"Unsupported protocol version"})";
        return false;
    }
    const QString sid = query.queryItemValue(QStringLiteral("sid"));
    if (!sid.isEmpty() && (clients_.count(sid) == 0 || clients_.at(sid)->closing)) {
        *refusal = R"({"code":1,"message":"Session ID unknown"})";
        return false;
    }
    return true;
}

void SocketIoHub::adoptWebSocket(std::unique_ptr<QWebSocket> socket) {
    const QUrlQuery query(socket->requestUrl());
    const QString sid = query.queryItemValue(QStringLiteral("sid"));
    if (!sid.isEmpty()) {
        Client* client = find(sid);
        if (!client) return;  // the session ended in between; the socket closes with the pointer
        // Only a probe so far: polling stays the client's transport until onProbeMessage() sees
        // the confirmation.
        client->probe = std::move(socket);
        wireWebSocket(*client, client->probe.get());
        return;
    }
    Client& client = createClient(tokenFromQuery(query));
    // Set before anything is sent, so the client counts as a WebSocket one from its first packet.
    client.webSocket = std::move(socket);
    wireWebSocket(client, client.webSocket.get());
    client.webSocket->sendTextMessage(QString::fromUtf8(openPacket(false, client)));
}

void SocketIoHub::wireWebSocket(Client& client, QWebSocket* socket) {
    const QString sid = client.sid;
    connect(socket, &QWebSocket::textMessageReceived, this, [this, sid, socket](const QString& message) {
        Client* c = find(sid);
        if (!c) return;
        // The socket's role is checked for each message, not fixed when it is wired: the same
        // object starts as the probe and later becomes the transport, with these connections still
        // in place.
        if (c->probe.get() == socket) return onProbeMessage(sid, message);
        if (c->webSocket.get() == socket) onEnginePacket(*c, message.toUtf8());
    });
    connect(socket, &QWebSocket::disconnected, this, [this, sid, socket] {
        Client* c = find(sid);
        // A probe that drops is ignored here, so a failed upgrade leaves the polling session
        // running.
        if (c && c->webSocket.get() == socket) close(*c, "transport close");
    });
}

// Runs the upgrade in two steps. "2probe" is answered with "3probe" and a noop releases the held
// poll; "5" then makes the probe the client's transport. Other messages on a probe are ignored.
void SocketIoHub::onProbeMessage(const QString& sid, const QString& message) {
    Client* client = find(sid);
    if (!client || !client->probe) return;
    if (message == QLatin1String("2probe")) {
        client->probe->sendTextMessage(QStringLiteral("3probe"));
        // The polling side is told to stop waiting so the client can finish the upgrade.
        client->outbox.append("6");
        flushPoll(*client);
    } else if (message == QLatin1String("5")) {
        // What was queued during the switch follows over the WebSocket in its old order. Noops are
        // left out, as they only serve to end a poll.
        client->webSocket = std::move(client->probe);
        for (const QByteArray& packet : std::as_const(client->outbox))
            if (packet != "6") client->webSocket->sendTextMessage(QString::fromUtf8(packet));
        client->outbox.clear();
    }
}

void SocketIoHub::sendEngine(Client& client, const QByteArray& packet) {
    if (client.webSocket) {
        client.webSocket->sendTextMessage(QString::fromUtf8(packet));
        return;
    }
    client.outbox.append(packet);
    flushPoll(client);
}

void SocketIoHub::onHeartbeat(Client& client) {
    // Checked once per interval, so a silent client is closed at the first tick past the limit.
    // With an interval of 25000 ms and a timeout of 20000 ms the limit is 45 s: the tick at 25 s
    // passes and the one at 50 s closes.
    if (nowMs() - client.lastPongMs > pingIntervalMs_ + pingTimeoutMs_) return close(client, "ping timeout");
    sendEngine(client, "2");
}

void SocketIoHub::onEnginePacket(Client& client, const QByteArray& packet) {
    // The first character is the Engine.IO packet type; an empty packet is mapped to a character
    // that no case handles.
    switch (packet.isEmpty() ? '?' : packet.at(0)) {
    case '1': close(client, "client close"); break;
    // The rest of the ping is sent back with the pong. Only a pong from the client renews its
    // lastPongMs, not a ping or a message.
    case '2': sendEngine(client, "3" + packet.mid(1)); break;  // a client ping is answered
    case '3': client.lastPongMs = nowMs(); break;
    case '4': onSocketPacket(client, packet.mid(1)); break;
    default: break;  // upgrade and noop need nothing here
    }
}

// Takes the packet without its Engine.IO type, so "42[...]" arrives here as "2[...]": the type
// first, then an optional namespace and the payload.
void SocketIoHub::onSocketPacket(Client& client, const QByteArray& packet) {
    if (packet.isEmpty()) return;
    const char type = packet.at(0);
    QByteArray rest = packet.mid(1);
    if (rest.startsWith('/')) {  // a namespace other than the default one
        const int comma = rest.indexOf(',');
        // For "0/admin,{}" the namespace is "/admin" and the reply is "44/admin,{...}". Any packet
        // type that names a namespace gets this error.
        const QByteArray nsp = comma < 0 ? rest : rest.left(comma);
        sendEngine(client, "44" + nsp + ",{\"message\":\"Invalid namespace\"}");
        return;
    }
    switch (type) {
    case '0': onNamespaceConnect(client, rest); break;
    case '1':
        // Leaves the Socket.IO namespace only: the Engine.IO session and its heartbeat go on, and
        // the client may connect again.
        client.connected = false;
        client.rooms.clear();
        break;
    case '2':
        if (client.connected) onEvent(client, rest);
        break;
    default: break;  // acks from the client and binary packets are not used here
    }
}

void SocketIoHub::onNamespaceConnect(Client& client, const QByteArray& payload) {
    const Json auth = payload.isEmpty() ? Json::object() : parseClientJson(payload.constData(), std::size_t(payload.size()));
    if (auth.is_object()) {
        // A key found later overwrites an earlier one, so "authorization" wins over "token" when
        // both are sent. With none of them, the token from the handshake query stays.
        for (const char* key : {"token", "Authorization", "authorization"})
            if (auth.contains(key) && auth[key].is_string()) client.token = QString::fromStdString(auth[key].get<std::string>());
    }
    // A client without any token is connected too, with no user and no user room. A token that
    // names no user is answered with an error, but the session stays open for another attempt.
    if (!client.token.isEmpty()) {
        client.userId = resolveToken_ ? resolveToken_(client.token) : QString();
        if (client.userId.isEmpty()) {
            sendEngine(client, R"(44{"message":"Authentication error"})");
            return;
        }
    }
    client.connected = true;
    // A new id for each namespace connect, separate from the session id that the transport uses.
    client.socketId = hubNewId();
    if (!client.userId.isEmpty()) join(client, QStringLiteral("user:") + client.userId);
    sendEngine(client, "40" + QByteArray::fromStdString(Json{{"sid", client.socketId.toStdString()}}.dump()));
}

void SocketIoHub::onEvent(Client& client, const QByteArray& payload) {
    int digits = 0;
    while (digits < payload.size() && std::isdigit(static_cast<unsigned char>(payload.at(digits)))) ++digits;
    // An ack id stands right before the array: 12["join",{}] gives 12 and leaves ["join",{}] to
    // parse. Without digits there is no id, which tells the handler that no ack is expected.
    const std::optional<int> ackId = digits > 0 ? std::optional<int>(payload.left(digits).toInt()) : std::nullopt;
    const QByteArray text = payload.mid(digits);
    const Json args = parseClientJson(text.constData(), std::size_t(text.size()));
    if (!args.is_array() || args.empty() || !args[0].is_string()) return;
    const QString event = QString::fromStdString(args[0].get<std::string>());
    const auto handler = handlers_.constFind(event);
    if (handler == handlers_.constEnd()) {
        // An event without a handler is only printed; the client gets no ack even if it asked for
        // one.
        std::printf("[socket] %s sent unhandled event \"%s\"\n", qPrintable(client.sid), qPrintable(event));
        std::fflush(stdout);
        return;
    }
    (*handler)(client, Json(args.begin() + 1, args.end()), ackId);
}

void SocketIoHub::emitTo(Client& client, const QString& event, const Json& data) {
    sendEngine(client, "42" + QByteArray::fromStdString(Json::array({event.toStdString(), data}).dump()));
}

// The arguments should be a JSON array, as the client spreads them over its callback.
void SocketIoHub::ack(Client& client, int ackId, const Json& args) {
    sendEngine(client, "43" + QByteArray::number(ackId) + QByteArray::fromStdString(args.dump()));
}

// An empty room name reaches every connected client. The count is of clients the event was sent to
// or queued for, so a polling client counts before it has fetched it.
int SocketIoHub::emitToRoom(const QString& room, const QString& event, const Json& data) {
    int delivered = 0;
    for (auto& [sid, client] : clients_) {
        if (client->closing || !client->connected) continue;
        if (!room.isEmpty() && !client->rooms.contains(room)) continue;
        emitTo(*client, event, data);
        ++delivered;
    }
    return delivered;
}

Json SocketIoHub::describe() const {
    Json list = Json::array();
    for (const auto& [sid, client] : clients_) {
        if (client->closing) continue;
        Json rooms = Json::array();
        for (const QString& room : client->rooms) rooms.push_back(room.toStdString());
        list.push_back({{"sid", sid.toStdString()},
                        {"transport", client->webSocket ? "websocket" : "polling"},
                        {"connected", client->connected},
                        {"user_id", client->userId.toStdString()},
                        {"rooms", rooms}});
    }
    return list;
}

int SocketIoHub::dropAll() {
    int dropped = 0;
    // Closing inside the loop is possible because close() leaves the map alone and queues the
    // removal for later.
    for (auto& [sid, client] : clients_) {
        if (client->closing) continue;
        close(*client, "dropped by the sandbox");
        ++dropped;
    }
    return dropped;
}

void SocketIoHub::close(Client& client, const char* reason) {
    // Makes a second call harmless, for instance when the heartbeat and the transport both end the
    // session.
    if (client.closing) return;
    client.closing = true;
    client.heartbeat.stop();
    std::printf("[socket] %s closed (%s)\n", qPrintable(client.sid), reason);
    std::fflush(stdout);
    if (client.heldPoll) {
        // Packets still queued are dropped; the waiting poll gets only the close packet (type 1).
        client.outbox = {"1"};
        client.closing = false;  // let the final packet out
        flushPoll(client);
        client.closing = true;
    }
    // The client is already marked as closing, so the disconnected signal this brings about finds
    // no client and does not close it again.
    if (client.webSocket && client.webSocket->state() == QAbstractSocket::ConnectedState) client.webSocket->close();
    // Removed later: this may run inside one of the client's own signal handlers.
    QMetaObject::invokeMethod(this, [this, sid = client.sid] { clients_.erase(sid); }, Qt::QueuedConnection);
}

}  // namespace sandbox
