#pragma once
#include <QAbstractHttpServer>
#include <functional>
#include <vector>

#include "sandbox/src/router.h"

namespace sandbox {

class SandboxServer;
using RouteInstaller = void (*)(SandboxServer&);

// Route files add themselves with SANDBOX_ROUTES(name) { server.router().add(…); }.
std::vector<std::pair<const char*, RouteInstaller>>& routeInstallers();
struct RouteInstallerRegistrar {
    RouteInstallerRegistrar(const char* name, RouteInstaller f) { routeInstallers().push_back({name, f}); }
};

// The sandbox platform: one HTTP server on loopback answering every route file's paths.
class SandboxServer : public QAbstractHttpServer {
    Q_OBJECT
public:
    explicit SandboxServer(QString dataDir, QObject* parent = nullptr);

    Router& router() { return router_; }
    const QString& dataDir() const { return dataDir_; }
    // Installs every registered route file.
    void installRoutes();

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    Router router_;
    QString dataDir_;
};

}  // namespace sandbox

#define SANDBOX_ROUTES(name)                                                              \
    static void installRoutes_##name(::sandbox::SandboxServer& server);                   \
    static ::sandbox::RouteInstallerRegistrar registrar_##name(#name, &installRoutes_##name); \
    static void installRoutes_##name(::sandbox::SandboxServer& server)
