#include "sandbox/src/guarded_tcp_server.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <sys/socket.h>

#include "sandbox/src/request_log.h"
#include "sandbox/src/request_size_guard.h"

namespace sandbox {

namespace {

// Watches one accepted connection. Its slot on readyRead is connected before the HTTP server's,
// so it runs first and peeks at the bytes that have just arrived: the server reads everything
// there is in its own slot, so what is waiting now is exactly what came since.
class ConnectionGuard : public QObject {
public:
    ConnectionGuard(QTcpSocket* socket, int headDeadlineMs) : QObject(socket), socket_(socket) {
        connect(socket, &QTcpSocket::readyRead, this, &ConnectionGuard::beforeServer);
        connect(socket, &QTcpSocket::bytesWritten, this, &ConnectionGuard::endWritingOnceSent);
        headDeadline_.setSingleShot(true);
        headDeadline_.setInterval(headDeadlineMs);
        connect(&headDeadline_, &QTimer::timeout, this, &ConnectionGuard::headTooLate);
    }

private:
    void beforeServer() {
        if (answered_) return;
        // Qt's server reads a request inside a transaction, which keeps every byte of it until
        // the request ends (to hand a WebSocket's handshake back). Within a body its parser has
        // taken what came before, so that copy is let go: a large body is held once, not twice.
        if (guard_.inBody() && socket_->isTransactionStarted()) socket_->commitTransaction();
        const QByteArray pending = socket_->peek(socket_->bytesAvailable());
        const auto verdict = guard_.feed(pending.constData(), pending.size());
        if (verdict != RequestSizeGuard::Verdict::ok) return refuse(verdict);
        // The deadline runs from a head's first byte to its blank line. Bytes that are no HTTP
        // keep it running: Qt's parser gives up on them without a word, and would hold the
        // connection open for good.
        if (!guard_.awaitingHead()) headDeadline_.stop();
        else if (!headDeadline_.isActive()) headDeadline_.start();
    }

    void refuse(RequestSizeGuard::Verdict verdict) {
        switch (verdict) {
        case RequestSizeGuard::Verdict::bodyTooLarge:
            RequestLog::print(QStringLiteral("[sandbox] a request body over %1 bytes was refused with 413").arg(RequestSizeGuard::kMaxBodyBytes));
            return answerAndDrop("413 Payload Too Large", "request body too large");
        case RequestSizeGuard::Verdict::headersTooLarge:
            RequestLog::print(QStringLiteral("[sandbox] request headers over %1 bytes were refused with 431").arg(RequestSizeGuard::kMaxHeaderBytes));
            return answerAndDrop("431 Request Header Fields Too Large", "request headers too large");
        case RequestSizeGuard::Verdict::busy:
            RequestLog::print(QStringLiteral("[sandbox] a request body over the %1 bytes all bodies in flight share was answered 503")
                                  .arg(RequestSizeGuard::kMaxBodiesInFlightBytes));
            return answerAndDrop("503 Service Unavailable", "too many large request bodies at once, try again", "Retry-After: 1\r\n");
        case RequestSizeGuard::Verdict::badChunk:
            RequestLog::print(QStringLiteral("[sandbox] a chunked body with a malformed chunk size was refused with 400"));
            return answerAndDrop("400 Bad Request", "malformed chunk size");
        case RequestSizeGuard::Verdict::ok: return;
        }
    }

    void headTooLate() {
        RequestLog::print(QStringLiteral("[sandbox] a request head unfinished after %1 ms was answered 408").arg(headDeadline_.interval()));
        answerAndDrop("408 Request Timeout", "request head not received in time");
    }

    void answerAndDrop(const char* status, const char* message, const char* extraHeaders = "") {
        answered_ = true;
        headDeadline_.stop();
        cutOffServer();
        const QByteArray json = QByteArray(R"({"success":false,"message":")") + message + "\"}";
        socket_->write(QByteArray("HTTP/1.1 ") + status + "\r\n" + extraHeaders + "Content-Type: application/json\r\nConnection: close\r\nContent-Length: " +
                       QByteArray::number(json.size()) + "\r\n\r\n" + json);
        socket_->flush();
        endWritingOnceSent();
        // The rest of the request is not read: the client's sends stop at the network's buffers,
        // and the connection goes after a moment, whether or not the client reads the answer.
        QTimer::singleShot(kLingerMs, socket_, [socket = QPointer<QTcpSocket>(socket_)] {
            if (socket) socket->abort();
        });
    }

    // The HTTP server reads nothing more of this connection: its slot goes, what it kept of the
    // request (its reads are a transaction, so everything read since the request began) is
    // dropped, and the socket takes only a little more from the network.
    void cutOffServer() {
        QObject::disconnect(socket_, &QIODevice::readyRead, nullptr, nullptr);
        if (socket_->isTransactionStarted()) socket_->commitTransaction();
        socket_->skip(socket_->bytesAvailable());
        socket_->setReadBufferSize(kHeldBytes);
    }

    // Once the answer is on the wire, the connection's sending side is closed: a client that
    // reads as it sends sees the answer end, and stops.
    void endWritingOnceSent() {
        if (!answered_ || writeClosed_ || socket_->bytesToWrite() > 0) return;
        writeClosed_ = true;
        ::shutdown(static_cast<int>(socket_->socketDescriptor()), SHUT_WR);
    }

    static constexpr int kLingerMs = 1000;
    static constexpr qint64 kHeldBytes = 64 * 1024;
    QTcpSocket* socket_;
    RequestSizeGuard guard_;
    QTimer headDeadline_;
    bool answered_ = false;
    bool writeClosed_ = false;
};

}  // namespace

void GuardedTcpServer::incomingConnection(qintptr descriptor) {
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    new ConnectionGuard(socket, headDeadlineMs_);
    addPendingConnection(socket);
}

}  // namespace sandbox
