#include "sandbox/src/sandbox_server.h"

#include <QTcpSocket>
#include <cstdio>

#include "sandbox/src/reply.h"

namespace sandbox {

std::vector<std::pair<const char*, RouteInstaller>>& routeInstallers() {
    static std::vector<std::pair<const char*, RouteInstaller>> list;
    return list;
}

SandboxServer::SandboxServer(QString dataDir, QObject* parent)
    : QAbstractHttpServer(parent), dataDir_(std::move(dataDir)) {}

void SandboxServer::installRoutes() {
    for (const auto& [name, install] : routeInstallers()) install(*this);
}

bool SandboxServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    const QString method = methodName(request.method());
    std::printf("[request] %s %s\n", qPrintable(method), qPrintable(request.url().path()));
    std::fflush(stdout);
    auto responder = makeResponder(request, socket);
    if (router_.dispatch(request, method, responder)) return true;
    reply::fail(responder, reply::Status::NotFound, QStringLiteral("no route for %1 %2").arg(method, request.url().path()));
    return true;
}

void SandboxServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
    auto responder = makeResponder(request, socket);
    reply::fail(responder, reply::Status::NotFound, QStringLiteral("not found"));
}

}  // namespace sandbox
