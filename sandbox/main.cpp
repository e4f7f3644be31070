// The sandbox platform: `sandbox [--port N]` (default 8787; 0 picks a free port). The first line
// printed is "sandbox listening on http://127.0.0.1:<port>".
#include <QCommandLineParser>
#include <QGuiApplication>
#include <QHostAddress>
#include <cstdio>

#include "sandbox/src/sandbox_server.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1 (0 = any free port)."),
                                  QStringLiteral("port"), QStringLiteral("8787"));
    QCommandLineOption dataOption(QStringLiteral("data"), QStringLiteral("Folder of the seed JSON files."),
                                  QStringLiteral("dir"), QStringLiteral(SANDBOX_DATA_DIR));
    parser.addOption(portOption);
    parser.addOption(dataOption);
    parser.process(app);

    bool ok = false;
    const int port = parser.value(portOption).toInt(&ok);
    if (!ok || port < 0 || port > 65535) {
        std::fprintf(stderr, "sandbox: bad --port %s\n", qPrintable(parser.value(portOption)));
        return 2;
    }
    sandbox::SandboxServer server(parser.value(dataOption));
    server.installRoutes();
    const quint16 bound = server.listen(QHostAddress::LocalHost, static_cast<quint16>(port));
    if (bound == 0) {
        std::fprintf(stderr, "sandbox: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::printf("sandbox listening on http://127.0.0.1:%u\n", bound);
    std::fflush(stdout);
    return app.exec();
}
