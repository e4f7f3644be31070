#pragma once
#include "app/core/app_export.h"
#include <QPointer>

#include "app/helpers/http/http_transport.h"

class QTcpSocket;

// A streamed call over a connection of its own (HTTP/1.1, plain or TLS), not through
// QNetworkAccessManager: Qt's network thread reads a reply as fast as the server sends it,
// whatever the app takes, so a server talking faster than the app listens (a busy window, a
// body without end) filled memory before the listener's limits could act. Here the socket holds
// at most `kReadAheadBytes`; past it nothing more is read, the connection's window fills and the
// server has to wait. The body is handed over in pieces of at most that size, decoded from
// "chunked" when it comes so. Redirects are not followed: the caller reads a 3xx as a refusal.
class APP_EXPORT SocketHttpStreamCall : public HttpStreamCall {
    Q_OBJECT
public:
    // The largest reply head taken (status line and headers).
    static constexpr qsizetype kMaxHeadBytes = 64 * 1024;

    explicit SocketHttpStreamCall(HttpRequest request, QObject* parent = nullptr);
    ~SocketHttpStreamCall() override;

protected:
    void cancelTransfer() override;

private:
    enum class Framing { untilClose, length, chunked };
    enum class ChunkPart { size, data, dataEnd, trailer };

    void sendRequest();
    void onReadable();
    void onClosed();
    void onSocketError();
    // Parses the head once it is whole; false while more is needed or after a failure.
    bool takeHead();
    void takeBody(const QByteArray& raw);
    // The body bytes of `raw` under the chunked framing; sets `ended_` at the last chunk.
    QByteArray unchunk(const QByteArray& raw);
    void finish();
    void fail(const QString& message);
    void dropSocket();

    QPointer<QTcpSocket> socket_;
    QByteArray pending_;  // the head not yet whole, or chunk framing not yet complete
    bool headDone_ = false;
    bool ended_ = false;
    Framing framing_ = Framing::untilClose;
    ChunkPart chunkPart_ = ChunkPart::size;
    qint64 remaining_ = 0;  // body bytes still to come (length), or of the current chunk
};
