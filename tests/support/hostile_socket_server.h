#pragma once
// Header only: the test executables that include it link Qt's WebSockets through the app.
#include <QPointer>
#include <QUrl>
#include <QWebSocket>
#include <QWebSocketServer>
#include <functional>

namespace testing_support {

// A push server under a test's control: it answers the handshake with `openPacket`, lets the
// default namespace connect (then runs `afterConnect`, where a test can misbehave), counts the
// heartbeat answers and sends whatever the test asks.
class HostileSocketServer : public QObject {
public:
    explicit HostileSocketServer(QByteArray open = R"(0{"sid":"s1","pingInterval":25000,"pingTimeout":20000})")
        : openPacket(std::move(open)) {
        server_.listen(QHostAddress::LocalHost, 0);
        connect(&server_, &QWebSocketServer::newConnection, this, [this] {
            QWebSocket* socket = server_.nextPendingConnection();
            socket->setParent(this);
            client = socket;
            ++connections;
            connect(socket, &QWebSocket::textMessageReceived, this, [this, socket](const QString& message) {
                if (message == QLatin1String("3")) ++pongs;
                if (!message.startsWith(QLatin1String("40"))) return;
                socket->sendTextMessage(QStringLiteral("40"));
                if (afterConnect) afterConnect(socket);
            });
            socket->sendTextMessage(QString::fromUtf8(openPacket));
        });
    }
    QUrl endpoint() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort())); }
    void send(const QByteArray& frame) {
        if (client) client->sendTextMessage(QString::fromUtf8(frame));
    }

    QByteArray openPacket;
    std::function<void(QWebSocket*)> afterConnect;
    QPointer<QWebSocket> client;
    int connections = 0;
    int pongs = 0;

private:
    QWebSocketServer server_{QStringLiteral("hostile"), QWebSocketServer::NonSecureMode};
};

}  // namespace testing_support
