#pragma once
#include <QAbstractHttpServer>
#include <QHostAddress>
#include <functional>
#include <vector>

#include "sandbox/src/fault_switch.h"
#include "sandbox/src/idempotency_store.h"
#include "sandbox/src/media_library.h"
#include "sandbox/src/router.h"
#include "sandbox/src/sandbox_state.h"
#include "sandbox/src/socket_io_hub.h"

namespace sandbox {

class SandboxServer;
using RouteInstaller = void (*)(SandboxServer&);

// Route files add themselves with SANDBOX_ROUTES(name) { server.router().add(…); }.
std::vector<std::pair<const char*, RouteInstaller>>& routeInstallers();
struct RouteInstallerRegistrar {
    RouteInstallerRegistrar(const char* name, RouteInstaller f) { routeInstallers().push_back({name, f}); }
};

// The sandbox platform: one HTTP server on loopback answering every route file's paths, the
// Socket.IO endpoint, the media files and the test switches under /__sandbox/.
class SandboxServer : public QAbstractHttpServer {
    Q_OBJECT
public:
    struct Options {
        QString dataDir;
        QString mediaDir;
        int socketPingIntervalMs = 25000;
        int socketPingTimeoutMs = 20000;
        // How long a request's head may take from its first byte to its blank line.
        int headDeadlineMs = 10'000;
    };
    explicit SandboxServer(Options options, QObject* parent = nullptr);

    Router& router() { return router_; }
    SandboxState& state() { return state_; }
    MediaLibrary& media() { return media_; }
    FaultSwitch& faults() { return faults_; }
    IdempotencyStore& idempotency() { return idempotency_; }
    SocketIoHub& socketHub() { return socketHub_; }
    const QString& dataDir() const { return options_.dataDir; }

    // Loads the seed, generates the media and installs every registered route file. Problems
    // are printed; the server still starts with what it has.
    void prepare();
    // Listens on the address; the bound port, 0 on failure. Sets the origin the seed links use.
    quint16 start(const QHostAddress& address, quint16 port);
    // Closes the listening socket for a while: new connections are refused, then accepted again.
    void refuseConnectionsFor(int ms);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    bool isWebSocketUpgrade(const QHttpServerRequest& request, const QString& path) const;
    // The user the request's token signs in, or the empty text.
    QString requesterOf(const QHttpServerRequest& request) const;
    // Sends the answer; closes the connection after it when the client asked so.
    void answer(const QHttpServerRequest& request, QTcpSocket* socket, Response& response);
    // Answers with a fault that replaces the route; false when the fault only spoils the answer.
    bool answerWithFault(const FaultSwitch::Fault& fault, Response& response);
    void acceptWebSockets();

    Options options_;
    Router router_;
    SandboxState state_;
    MediaLibrary media_;
    FaultSwitch faults_;
    IdempotencyStore idempotency_;
    SocketIoHub socketHub_;
    QHostAddress address_;
    quint16 port_ = 0;
    QByteArray upgradeRefusal_;  // the answer missingHandler() gives a refused upgrade
};

}  // namespace sandbox

#define SANDBOX_ROUTES(name)                                                              \
    static void installRoutes_##name(::sandbox::SandboxServer& server);                   \
    static ::sandbox::RouteInstallerRegistrar registrar_##name(#name, &installRoutes_##name); \
    static void installRoutes_##name(::sandbox::SandboxServer& server)
