#pragma once
#include <QByteArray>
#include <QHash>
#include <QHttpServerResponder>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTcpSocket>
#include <QTimer>
#include <QWebSocket>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "sandbox/src/router.h"

namespace sandbox {

// Socket.IO (protocol 5) over Engine.IO (protocol 4) at /socket.io/: the long-polling handshake
// and transport, the WebSocket transport (direct or upgraded from polling), heartbeats, the
// default namespace with optional auth, events with acknowledgements, and rooms for broadcasts.
class SocketIoHub : public QObject {
    Q_OBJECT
public:
    // One Engine.IO session and its Socket.IO connection to the default namespace.
    struct Client {
        QString sid;            // Engine.IO session id
        QString socketId;       // Socket.IO id, set by the namespace connect
        bool connected = false; // the namespace connect was accepted
        QString token;          // from the "Authorization" query item or the connect auth
        QString userId;         // the user the token belongs to; empty for guests
        QSet<QString> rooms;
        std::unique_ptr<QWebSocket> webSocket;
        std::unique_ptr<QWebSocket> probe;  // a WebSocket upgrading a polling session
        QList<QByteArray> outbox;           // packets waiting for the next poll
        std::optional<QHttpServerResponder> heldPoll;
        QPointer<QTcpSocket> heldPollSocket;
        QTimer heartbeat;
        qint64 lastPongMs = 0;
        bool closing = false;
    };
    // Handles one client event: the arguments after the event name, and the ack id if asked.
    using EventHandler = std::function<void(Client&, const Json& args, std::optional<int> ackId)>;
    // Resolves a sign-in token to a user id; empty when the token is not valid.
    using TokenResolver = std::function<QString(const QString& token)>;

    SocketIoHub(int pingIntervalMs, int pingTimeoutMs, QObject* parent = nullptr);
    ~SocketIoHub() override;

    void setTokenResolver(TokenResolver resolver) { resolveToken_ = std::move(resolver); }
    void on(const QString& event, EventHandler handler) { handlers_.insert(event, std::move(handler)); }

    // GET/POST /socket.io/?EIO=4&transport=polling[&sid=…]
    void handlePolling(const Request& request, Response& response);
    // Whether a WebSocket upgrade request may be handed to the WebSocket server; a refusal is
    // described for the 400 answer.
    bool acceptsUpgrade(const QUrl& url, QByteArray* refusal) const;
    void adoptWebSocket(std::unique_ptr<QWebSocket> socket);

    void emitTo(Client& client, const QString& event, const Json& data);
    void ack(Client& client, int ackId, const Json& args);
    // Emits to every connected client in the room (every connected client when the room is empty).
    int emitToRoom(const QString& room, const QString& event, const Json& data);
    void join(Client& client, const QString& room) { client.rooms.insert(room); }
    void leave(Client& client, const QString& room) { client.rooms.remove(room); }
    Json describe() const;
    // Closes every connection (a test switch standing in for a server restart); returns how many.
    int dropAll();

    int pingIntervalMs() const { return pingIntervalMs_; }

private:
    Client& createClient(const QString& token);
    Client* find(const QString& sid);
    QByteArray openPacket(bool offerUpgrade, const Client& client) const;
    void sendEngine(Client& client, const QByteArray& packet);
    void flushPoll(Client& client);
    void onEnginePacket(Client& client, const QByteArray& packet);
    void onSocketPacket(Client& client, const QByteArray& packet);
    void onNamespaceConnect(Client& client, const QByteArray& payload);
    void onEvent(Client& client, const QByteArray& payload);
    void onProbeMessage(const QString& sid, const QString& message);
    void onHeartbeat(Client& client);
    void close(Client& client, const char* reason);
    void wireWebSocket(Client& client, QWebSocket* socket);

    int pingIntervalMs_;
    int pingTimeoutMs_;
    TokenResolver resolveToken_;
    QHash<QString, EventHandler> handlers_;
    std::map<QString, std::unique_ptr<Client>> clients_;
};

}  // namespace sandbox
