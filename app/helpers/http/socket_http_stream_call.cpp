/*
 * Runs one HTTP/1.1 exchange over a socket of its own, from connecting to the last body byte. Once
 * the connection is up the request is written whole. Incoming bytes then gather in `pending_`
 * until `takeHead` has a final head, and after that go to `takeBody`, which removes the framing
 * that `framing_` names and hands on the rest. The parse state lives in members, so a reply may be
 * split between reads at any byte. `finish` and `fail` close the call, and both drop the socket
 * first and do nothing once the call is done.
 */
#include "app/helpers/http/socket_http_stream_call.h"

#include <QSslSocket>
#include <QTcpSocket>

namespace {

// A chunk-size line is a few hex digits and perhaps an extension: far less than this.
constexpr qsizetype kMaxChunkLineBytes = 1024;

bool isSecure(const QUrl& url) { return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0; }

// "host" or "host:port" as the Host header names it (the port only when it is not the scheme's).
QByteArray hostHeaderOf(const QUrl& url) {
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    // QUrl gives an IPv6 host without its brackets; here they keep its colons apart from the
    // port's: `::1` on port 8080 becomes `[::1]:8080`.
    if (host.contains(':')) host = '[' + host + ']';
    // -1 when the URL names no port, and then nothing is appended.
    const int port = url.port();
    if (port > 0 && port != (isSecure(url) ? 443 : 80)) host += ':' + QByteArray::number(port);
    return host;
}

QByteArray requestBytesOf(const HttpRequest& request) {
    QByteArray target = request.url.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty()) target = "/";
    if (request.url.hasQuery()) target += '?' + request.url.query(QUrl::FullyEncoded).toLatin1();
    QByteArray out = request.method + ' ' + target + " HTTP/1.1\r\nHost: " + hostHeaderOf(request.url) + "\r\n";
    for (const auto& [name, value] : request.headers.entries()) {
        const QByteArray lower = name.toLower();
        // The connection's own framing is this call's to write.
        if (lower == "host" || lower == "content-length" || lower == "connection" || lower == "transfer-encoding") continue;
        out += name + ": " + value + "\r\n";
    }
    // A POST, PUT or PATCH without a body still states a length of 0, so the server knows that
    // none follows.
    if (!request.body.isEmpty() || request.method == "POST" || request.method == "PUT" || request.method == "PATCH")
        out += "Content-Length: " + QByteArray::number(request.body.size()) + "\r\n";
    // Asking the server to close after the reply also gives an end to a body that has neither a
    // length nor chunks.
    return out + "Connection: close\r\n\r\n" + request.body;
}

}  // namespace

SocketHttpStreamCall::SocketHttpStreamCall(HttpRequest request, QObject* parent) : HttpStreamCall(std::move(request), parent) {
    const QUrl& url = this->request().url;
    const bool secure = isSecure(url);
    if (!secure && url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) != 0) {
        // Answered from the event loop: the caller connects to the signals after this returns.
        QMetaObject::invokeMethod(this, [this] { fail(QStringLiteral("Protocol \"%1\" is unknown").arg(this->request().url.scheme())); }, Qt::QueuedConnection);
        // `socket_` stays null on this path, so the methods that use it test it first.
        return;
    }
    QTcpSocket* socket = secure ? new QSslSocket(this) : new QTcpSocket(this);
    socket_ = socket;
    socket->setReadBufferSize(kReadAheadBytes);
    connect(socket, &QTcpSocket::readyRead, this, &SocketHttpStreamCall::onReadable);
    connect(socket, &QTcpSocket::disconnected, this, &SocketHttpStreamCall::onClosed);
    connect(socket, &QTcpSocket::errorOccurred, this, &SocketHttpStreamCall::onSocketError);
    const quint16 port = quint16(url.port(secure ? 443 : 80));
    if (auto* tls = qobject_cast<QSslSocket*>(socket)) {
        // `connected` comes before the TLS handshake is over, so here the request waits for
        // `encrypted`.
        connect(tls, &QSslSocket::encrypted, this, &SocketHttpStreamCall::sendRequest);
        tls->connectToHostEncrypted(url.host(), port);
    } else {
        connect(socket, &QTcpSocket::connected, this, &SocketHttpStreamCall::sendRequest);
        socket->connectToHost(url.host(), port);
    }
}

SocketHttpStreamCall::~SocketHttpStreamCall() { dropSocket(); }

void SocketHttpStreamCall::cancelTransfer() { dropSocket(); }

// The order matters: `socket_` is cleared and the signals are cut before `abort`, whose
// `disconnected` would otherwise run `onClosed` and report a failure. `deleteLater` is used
// because this can run inside a slot called by that same socket.
void SocketHttpStreamCall::dropSocket() {
    if (!socket_) return;
    QTcpSocket* socket = socket_;
    socket_ = nullptr;
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

void SocketHttpStreamCall::sendRequest() {
    if (socket_) socket_->write(requestBytesOf(request()));
}

void SocketHttpStreamCall::onReadable() {
    // The socket holds no more than its read buffer, so each piece is small; reading it lets the
    // socket take the next one from the connection.
    while (socket_ && !isDone() && socket_->bytesAvailable() > 0) {
        const QByteArray raw = socket_->readAll();
        if (!headDone_) {
            pending_ += raw;
            if (!takeHead()) return;
            // `pending_` is emptied first because `unchunk` appends its input to it; left full,
            // the first body bytes would be read twice.
            takeBody(std::exchange(pending_, {}));
        } else {
            takeBody(raw);
        }
    }
}

bool SocketHttpStreamCall::takeHead() {
    for (;;) {
        const qsizetype end = pending_.indexOf("\r\n\r\n");
        if (end < 0) {
            if (pending_.size() > kMaxHeadBytes) fail(QStringLiteral("reply head larger than %1 bytes").arg(kMaxHeadBytes));
            return false;
        }
        // Catches a head whose end arrives in the same read that takes it over the limit, where
        // the test above had no chance to act.
        if (end > kMaxHeadBytes) {
            fail(QStringLiteral("reply head larger than %1 bytes").arg(kMaxHeadBytes));
            return false;
        }
        // Splitting at the line feed leaves a carriage return on each line but the last; `trimmed`
        // removes it.
        const QList<QByteArray> lines = pending_.left(end).split('\n');
        pending_.remove(0, end + 4);
        const QList<QByteArray> status = lines.first().trimmed().split(' ');
        bool ok = false;
        // `value(1)` is empty when the line has no second word, so `ok` turns false instead of the
        // index running out of range.
        const int code = status.value(1).toInt(&ok);
        if (!status.first().startsWith("HTTP/1.") || !ok || code < 100 || code > 999) {
            fail(QStringLiteral("malformed reply"));
            return false;
        }
        if (code < 200) continue;  // an interim answer ("100 Continue"): the real head follows
        HttpHeaders headers;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon > 0) headers.set(line.left(colon).trimmed(), line.mid(colon + 1).trimmed());
        }
        bool sized = false;
        const qint64 length = headers.value("Content-Length").toLongLong(&sized);
        // Chunked wins over a stated length, as HTTP requires. With neither, `framing_` keeps its
        // `untilClose` default.
        if (headers.value("Transfer-Encoding").toLower().contains("chunked")) {
            framing_ = Framing::chunked;
        } else if (sized && length >= 0) {
            framing_ = Framing::length;
            remaining_ = length;
        }
        // These replies end with their head, whatever the headers announce; waiting for body bytes
        // would hang until the close.
        const bool bodiless = request().method == "HEAD" || code == 204 || code == 304 || (framing_ == Framing::length && length == 0);
        headDone_ = true;
        // A listener may delete or cancel the call while it handles the head, so both are checked
        // before going on.
        QPointer<SocketHttpStreamCall> self(this);
        deliverHead(code, std::move(headers));
        if (!self || isDone()) return false;
        if (bodiless) {
            finish();
            return false;
        }
        return true;
    }
}

void SocketHttpStreamCall::takeBody(const QByteArray& raw) {
    if (raw.isEmpty() || isDone()) return;
    QByteArray body;
    switch (framing_) {
    case Framing::untilClose:
        body = raw;
        break;
    case Framing::length:
        // Bytes past the stated length are dropped: with 10 remaining and 16 read, 10 are
        // delivered and the body ends.
        body = raw.left(remaining_);
        remaining_ -= body.size();
        ended_ = remaining_ == 0;
        break;
    case Framing::chunked:
        body = unchunk(raw);
        break;
    }
    QPointer<SocketHttpStreamCall> self(this);
    deliverBody(body);
    // Ends only after the delivery, so the last piece goes out before the end.
    if (self && ended_) finish();
}

// Works through `pending_` as far as it is complete. For `5\r\nhello\r\n0\r\n\r\n` the size line
// sets `remaining_` to 5, `hello` goes to `out`, the line end after it is consumed, size 0 moves
// on to the trailers and the empty line sets `ended_`.
QByteArray SocketHttpStreamCall::unchunk(const QByteArray& raw) {
    pending_ += raw;
    QByteArray out;
    qsizetype at = 0;
    while (!ended_ && !isDone()) {
        if (chunkPart_ == ChunkPart::data) {
            const qint64 n = std::min<qint64>(remaining_, pending_.size() - at);
            if (n <= 0) break;
            out += pending_.mid(at, n);
            at += n;
            remaining_ -= n;
            if (remaining_ == 0) chunkPart_ = ChunkPart::dataEnd;
            continue;
        }
        const qsizetype eol = pending_.indexOf("\r\n", at);
        if (eol < 0) {
            // An unfinished line waits for more bytes, but not without bound.
            if (pending_.size() - at > kMaxChunkLineBytes) fail(QStringLiteral("malformed chunked body"));
            break;
        }
        const QByteArray line = pending_.mid(at, eol - at);
        at = eol + 2;
        if (chunkPart_ == ChunkPart::dataEnd) {
            if (!line.isEmpty()) fail(QStringLiteral("malformed chunked body"));
            chunkPart_ = ChunkPart::size;
        } else if (chunkPart_ == ChunkPart::size) {
            bool ok = false;
            // Hexadecimal, with an extension after `;` ignored: `1a;x=y` means 26 bytes.
            remaining_ = line.split(';').first().trimmed().toLongLong(&ok, 16);
            if (!ok || remaining_ < 0) fail(QStringLiteral("malformed chunked body"));
            chunkPart_ = remaining_ == 0 ? ChunkPart::trailer : ChunkPart::data;
        } else if (line.isEmpty()) {
            ended_ = true;  // the empty line after the last chunk's trailers
        }
    }
    // Drops what was consumed; an incomplete line stays in front of the next read.
    pending_.remove(0, at);
    return out;
}

void SocketHttpStreamCall::onClosed() {
    if (isDone()) return;
    // What the socket still holds came before the close.
    if (socket_ && socket_->bytesAvailable() > 0) onReadable();
    if (isDone()) return;
    // Only a body without a stated end is completed by the close. A sized or chunked one that was
    // whole has already finished, so here it was cut short.
    if (headDone_ && framing_ == Framing::untilClose) finish();
    else fail(QStringLiteral("Connection closed"));
}

void SocketHttpStreamCall::onSocketError() {
    if (!socket_ || isDone()) return;
    // A close by the server is answered by `onClosed`, which knows whether the body was whole.
    if (socket_->error() == QAbstractSocket::RemoteHostClosedError) return;
    fail(socket_->errorString());
}

void SocketHttpStreamCall::finish() {
    if (isDone()) return;
    dropSocket();
    end();
}

void SocketHttpStreamCall::fail(const QString& message) {
    if (isDone()) return;
    dropSocket();
    failWith(message);
}
