/*
 * A small HTTP server for tests, run by the event loop of its own thread. The public fields are
 * read as each request is answered, so a test can change them between requests. The buffer for
 * incoming bytes is shared by all connections, so requests are expected one after the other.
 */
#pragma once
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

// Answers every HTTP request on a loopback port with the configured status and body (all at
// once, or one byte every `trickleMs`).
class LocalHttpServer : public QTcpServer {
public:
    LocalHttpServer() {
        // Port 0 lets the system pick a free port, which url() then reports.
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    request += socket->readAll();
                    // A request may arrive in pieces; the blank line ends its headers, and a
                    // request body is not waited for.
                    if (!request.contains("\r\n\r\n")) return;
                    request.clear();
                    ++hits;
                    socket->write("HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: " + contentType +
                                  "\r\nContent-Length: " + QByteArray::number(body.size()) +
                                  "\r\nConnection: close\r\n\r\n");
                    if (trickleMs > 0) return trickle(socket, body);
                    socket->write(body);
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QString url(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path); }

    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    int trickleMs = 0;
    int hits = 0;

private:
    // Takes its own copy of the body, so a later change does not alter a reply under way. With 3
    // bytes and trickleMs 100, the bytes go out at about 100, 200 and 300 ms, then the connection
    // closes.
    void trickle(QTcpSocket* socket, QByteArray rest) {
        // Owned by the socket, so the timer goes with it if the client leaves early.
        auto* timer = new QTimer(socket);
        connect(timer, &QTimer::timeout, socket, [socket, timer, rest]() mutable {
            socket->write(rest.left(1));
            rest.remove(0, 1);
            if (rest.isEmpty()) {
                timer->stop();
                socket->disconnectFromHost();
            }
        });
        timer->start(trickleMs);
    }

    QByteArray request;
};
