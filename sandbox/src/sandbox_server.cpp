#include "sandbox/src/sandbox_server.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <cstring>

#include "sandbox/src/connection_reset.h"
#include "sandbox/src/guarded_tcp_server.h"
#include "sandbox/src/reply.h"
#include "sandbox/src/request_log.h"

namespace sandbox {

namespace {

// "Connection: close" (one of the header's comma-separated options): the client wants the
// connection closed after this answer.
bool asksToClose(const QHttpServerRequest& request) {
    for (const QByteArray& option : request.value("connection").split(','))
        if (option.trimmed().compare("close", Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool isWriteMethod(const QString& method) {
    return method == QLatin1String("POST") || method == QLatin1String("PUT") || method == QLatin1String("PATCH") ||
           method == QLatin1String("DELETE");
}

// Keeps a responder alive, unanswered, for as long as the connection lasts.
class HeldConnection : public QObject {
public:
    HeldConnection(QHttpServerResponder&& responder, QTcpSocket* socket)
        : QObject(socket), responder_(std::move(responder)) {}

private:
    QHttpServerResponder responder_;
};

void print(const char* what, const QStringList& names) {
    if (!names.isEmpty()) RequestLog::print(QStringLiteral("[sandbox] %1: %2").arg(QLatin1String(what), names.join(QStringLiteral(", "))));
}

}  // namespace

std::vector<std::pair<const char*, RouteInstaller>>& routeInstallers() {
    static std::vector<std::pair<const char*, RouteInstaller>> list;
    return list;
}

SandboxServer::SandboxServer(Options options, QObject* parent)
    : QAbstractHttpServer(parent),
      options_(std::move(options)),
      state_(options_.dataDir),
      socketHub_(options_.socketPingIntervalMs, options_.socketPingTimeoutMs, this) {
    connect(this, &QAbstractHttpServer::newWebSocketConnection, this, &SandboxServer::acceptWebSockets);
    socketHub_.setTokenResolver([this](const QString& token) { return state_.userIdForToken(token); });
}

void SandboxServer::prepare() {
    print("seed files that failed to load", state_.load());
    print("media that could not be generated", media_.prepare(options_.mediaDir));
    // The first matching pattern answers, so the route files are installed in the order of their
    // names: the order their registrars ran in is the link order of the objects, which unity
    // batches do not keep.
    auto installers = routeInstallers();
    std::stable_sort(installers.begin(), installers.end(),
                     [](const auto& a, const auto& b) { return std::strcmp(a.first, b.first) < 0; });
    for (const auto& [name, install] : installers) install(*this);
}

quint16 SandboxServer::start(const QHostAddress& address, quint16 port) {
    address_ = address;
    // Our own listening socket, so every connection is watched for oversized requests (and
    // heads that never end) before Qt's server buffers them.
    auto* tcp = new GuardedTcpServer(options_.headDeadlineMs, this);
    if (!tcp->listen(address, port)) {
        delete tcp;
        return 0;
    }
    bind(tcp);
    port_ = tcp->serverPort();
    if (port_ != 0) state_.setOrigin(QStringLiteral("http://%1:%2").arg(address.toString()).arg(port_));
    return port_;
}

void SandboxServer::refuseConnectionsFor(int ms) {
    for (QTcpServer* server : servers()) server->close();
    QTimer::singleShot(ms, this, [this] {
        for (QTcpServer* server : servers())
            if (!server->isListening() && !server->listen(address_, port_))
                RequestLog::print(QStringLiteral("[sandbox] could not listen again on port %1").arg(port_));
    });
}

void SandboxServer::acceptWebSockets() {
    while (hasPendingWebSocketConnections()) {
        auto socket = nextPendingWebSocketConnection();
        if (socket->requestUrl().path().startsWith(QLatin1String("/socket.io"))) socketHub_.adoptWebSocket(std::move(socket));
        else socket->close();
    }
}

QString SandboxServer::requesterOf(const QHttpServerRequest& request) const {
    QString token = QString::fromUtf8(request.value("authorization")).trimmed();
    if (token.startsWith(QLatin1String("Bearer "), Qt::CaseInsensitive)) token = token.mid(7).trimmed();
    return token.isEmpty() ? QString() : state_.userIdForToken(token);
}

bool SandboxServer::isWebSocketUpgrade(const QHttpServerRequest& request, const QString& path) const {
    return request.value("upgrade").compare("websocket", Qt::CaseInsensitive) == 0 &&
           path.startsWith(QLatin1String("/socket.io"));
}

bool SandboxServer::answerWithFault(const FaultSwitch::Fault& fault, Response& response) {
    using Mode = FaultSwitch::Mode;
    const auto gateway = [&](Status status) {
        response.setBody(FaultSwitch::errorPage(static_cast<int>(status)), "text/html; charset=utf-8", status);
    };
    switch (fault.mode) {
    case Mode::Gateway502: gateway(Status::BadGateway); return true;
    case Mode::Unavailable503: gateway(Status::ServiceUnavailable); return true;
    case Mode::GatewayTimeout504: gateway(Status::GatewayTimeout); return true;
    case Mode::Reject: {
        // A refusal of the server's own, as for a write it will not take: nothing is carried out.
        const Status status = fault.status ? static_cast<Status>(*fault.status) : Status::BadRequest;
        response.setJson(Json{{"success", false}, {"message", "The server refused this request"}}, status);
        return true;
    }
    case Mode::Timeout:
        response.takeOver([](QHttpServerResponder&& r) {
            QTcpSocket* socket = r.socket();
            new HeldConnection(std::move(r), socket);
        });
        return true;
    case Mode::Reset:
        response.takeOver([](QHttpServerResponder&& r) {
            QPointer<QTcpSocket> socket = r.socket();
            QTimer::singleShot(0, socket, [socket] { resetConnection(socket); });
        });
        return true;
    case Mode::Refuse: {
        const int duration = fault.durationMs;
        response.takeOver([this, duration](QHttpServerResponder&& r) {
            QPointer<QTcpSocket> socket = r.socket();
            QTimer::singleShot(0, socket, [socket] { resetConnection(socket); });
            refuseConnectionsFor(duration);
        });
        return true;
    }
    default: return false;
    }
}

bool SandboxServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    QElapsedTimer clock;
    clock.start();
    const QString method = methodName(request.method());
    const QString path = normalizedPath(request);
    const bool hasAuth = !request.value("authorization").isEmpty();
    if (isWebSocketUpgrade(request, path)) {
        // Qt 6.4 hands an upgrade to the WebSocket server when this returns true (and answers
        // with missingHandler() when it returns false), so nothing is written here.
        QByteArray refusal;
        const bool accepted = socketHub_.acceptsUpgrade(request.url(), &refusal);
        RequestLog::print(RequestLog::line(method, request.url(), path, hasAuth, ParsedBody{}, accepted ? 101 : 400, 0,
                                           accepted ? QStringLiteral("websocket") : QStringLiteral("websocket refused")));
        if (!accepted) upgradeRefusal_ = refusal;
        return accepted;
    }

    Response response;
    QString note;
    const ParsedBody body = ParsedBody::of(request.body(), request.value("content-encoding"));
    if (body.tooDeep) {
        reply::fail(response, Status::BadRequest, QStringLiteral("request body nested too deeply"));
        RequestLog::print(RequestLog::line(method, request.url(), path, hasAuth, body, response.statusCode(),
                                           clock.elapsed(), QStringLiteral("refused")));
        answer(request, socket, response);
        return true;
    }
    const bool isAdmin = path.startsWith(QLatin1String("/__sandbox"));
    const auto fault = isAdmin ? std::nullopt : faults_.take(method, path);
    const QByteArray key = request.value("x-idempotency-key");
    const QString scope = IdempotencyStore::scope(requesterOf(request), method,
                                                  path + QLatin1Char('?') + request.url().query(QUrl::FullyEncoded), key);
    bool answered = false;
    bool replayed = false;
    if (fault && answerWithFault(*fault, response)) {
        note = QStringLiteral("fault");
        answered = true;
    } else if (isWriteMethod(method) && !key.isEmpty()) {
        if (const auto stored = idempotency_.replay(scope, request.body())) {
            response.setBody(stored->body, stored->mime, stored->status);
            note = QStringLiteral("replayed idempotent write");
            replayed = true;
        }
    }
    state_.beginRequest(method == QLatin1String("GET"));
    if (!answered && !replayed) {
        if (!router_.dispatch(request, method, BodyReader::of(body.json, body.size > 0), response))
            reply::fail(response, Status::NotFound, QStringLiteral("no route for %1 %2").arg(method, path));
        if (isWriteMethod(method) && !isAdmin && response.statusCode() != 404) {
            // A write refused for its sign-in was never the user's: the same key sent again
            // with a valid sign-in is carried out, not answered with the old refusal.
            if (!key.isEmpty() && response.statusCode() != 401) idempotency_.remember(scope, request.body(), response);
            state_.recordWrite(method, path, key, response.statusCode());
        }
    }
    // A slow or spoiled way back spoils a replayed answer as it spoils a fresh one: the fault is
    // the road's, not the write's.
    if (fault && !answered) {
        // A streamed reply (media, event streams) has no body to spoil, so the spoiled answer
        // replaces the stream; a slow one is the stream itself, late.
        if (response.isTakenOver() && fault->mode != FaultSwitch::Mode::SlowBody) response = Response();
        FaultSwitch::spoil(*fault, response);
        note = replayed ? QStringLiteral("replayed idempotent write, fault") : QStringLiteral("fault");
    }
    state_.endRequest();
    if (!isAdmin) state_.recordHandling(clock.nsecsElapsed());
    const int loggedStatus = response.isTakenOver() ? 0 : response.statusCode();
    RequestLog::print(RequestLog::line(method, request.url(), path, hasAuth, body, loggedStatus,
                                       clock.elapsed(), note));
    answer(request, socket, response);
    return true;
}

void SandboxServer::answer(const QHttpServerRequest& request, QTcpSocket* socket, Response& response) {
    // A reply written later (a stream, a long poll) ends its connection itself.
    const bool close = asksToClose(request) && !response.isTakenOver();
    if (close) response.addHeader("Connection", "close");
    response.send(makeResponder(request, socket));
    if (close) socket->disconnectFromHost();  // once the answer is sent
}

void SandboxServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
    auto responder = makeResponder(request, socket);
    if (!upgradeRefusal_.isEmpty()) {  // a refused WebSocket upgrade
        Response::writeWhole(responder, Status::BadRequest, "application/json", upgradeRefusal_);
        upgradeRefusal_.clear();
        return;
    }
    Response::writeWhole(responder, Status::NotFound, "application/json", R"({"success":false,"message":"not found"})");
}

}  // namespace sandbox
