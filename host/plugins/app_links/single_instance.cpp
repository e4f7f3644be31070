#include "host/plugins/app_links/single_instance.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace host::plugins {

namespace {
// A link longer than this is not a link the program makes; the rest is not read.
constexpr qint64 kMaxLinkBytes = 8192;
}  // namespace

QString SingleInstance::serverName() {
    // Two installations (or two test folders) of one user must not reach each other.
    const QByteArray where = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toUtf8();
    return QStringLiteral("pelskora_lms-") + QString::fromLatin1(QCryptographicHash::hash(where, QCryptographicHash::Sha256).toHex().left(16));
}

bool SingleInstance::forwardToRunning(const QString& link, const QString& name, int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(timeoutMs)) return false;
    socket.write(link.toUtf8().left(kMaxLinkBytes) + '\n');
    const bool sent = socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    return sent;
}

SingleInstance::SingleInstance(const QString& name, QObject* parent) : QObject(parent), server_(new QLocalServer(this)) {
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(name)) {
        // Nobody answered before this start, so the name is a leftover of a program that ended.
        QLocalServer::removeServer(name);
        if (!server_->listen(name)) qWarning().noquote() << "[app_links] single-instance listener unavailable:" << server_->errorString();
    }
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (!socket->canReadLine() && socket->bytesAvailable() < kMaxLinkBytes) return;
                const QString link = QString::fromUtf8(socket->readLine(kMaxLinkBytes)).trimmed();
                socket->disconnectFromServer();
                emit linkReceived(link);
            });
        }
    });
}

bool SingleInstance::isListening() const { return server_->isListening(); }

}  // namespace host::plugins
