// The sandbox platform: `sandbox [--port N]` (default 8787; 0 picks a free port). The first line
// printed is "sandbox listening on http://127.0.0.1:<port>".
#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QHostAddress>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <cstdio>

#include "sandbox/src/media_library.h"
#include "sandbox/src/sandbox_server.h"

namespace {

// Filter that was in place before keepHttpServerTraceOff. It is still null while installFilter
// runs, because Qt passes the existing categories to the new filter before returning the old one,
// hence the null check on use.
QLoggingCategory::CategoryFilter gPreviousFilter = nullptr;

// Qt's HTTP server categories write whole requests, the Authorization header included, so they
// stay off whatever the logging rules ask for.
void keepHttpServerTraceOff(QLoggingCategory* category) {
    // The earlier filter goes first, so whatever the logging rules enable is overridden below for
    // the HTTP server.
    if (gPreviousFilter) gPreviousFilter(category);
    // Compares 13 characters, the length of the prefix, so subcategories such as
    // "qt.httpserver.response" match too.
    if (qstrncmp(category->categoryName(), "qt.httpserver", 13) != 0) return;
    // Critical messages are left as the rules set them.
    for (QtMsgType type : {QtDebugMsg, QtInfoMsg, QtWarningMsg}) category->setEnabled(type, false);
}

// Callers must test ok before using the result: text that is not a number gives 0, and an
// out-of-range number comes back unchanged. With --port 70000 and a maximum of 65535, ok is false
// and 70000 is returned.
int intOption(const QCommandLineParser& parser, const QCommandLineOption& option, int min, int max, bool* ok) {
    const int value = parser.value(option).toInt(ok);
    *ok = *ok && value >= min && value <= max;
    if (!*ok) std::fprintf(stderr, "sandbox: bad --%s %s\n", qPrintable(option.names().first()), qPrintable(parser.value(option)));
    return value;
}

}  // namespace

int main(int argc, char** argv) {
    // Has to precede QGuiApplication, whose constructor loads the platform plugin. A value already
    // in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    gPreviousFilter = QLoggingCategory::installFilter(keepHttpServerTraceOff);
    QGuiApplication app(argc, argv);
    // The cache location below contains the application name, so the name is set before that path
    // is asked for.
    QCoreApplication::setApplicationName(QStringLiteral("pelskora-sandbox"));
    const QString defaultMedia = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/media-v2");  // v2: H.264 sample and its HLS rendition

    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1 (0 = any free port)."),
                                  QStringLiteral("port"), QStringLiteral("8787"));
    QCommandLineOption dataOption(QStringLiteral("data"), QStringLiteral("Folder of the seed JSON files."),
                                  QStringLiteral("dir"), QStringLiteral(SANDBOX_DATA_DIR));
    QCommandLineOption mediaOption(QStringLiteral("media-dir"), QStringLiteral("Folder for the generated media files."),
                                   QStringLiteral("dir"), defaultMedia);
    QCommandLineOption pingOption(QStringLiteral("socket-ping-ms"), QStringLiteral("Socket.IO ping interval in ms."),
                                  QStringLiteral("ms"), QStringLiteral("25000"));
    QCommandLineOption headDeadlineOption(QStringLiteral("head-deadline-ms"),
                                          QStringLiteral("How long a request's head may take to arrive, in ms."),
                                          QStringLiteral("ms"), QStringLiteral("10000"));
    QCommandLineOption mediaOnlyOption(QStringLiteral("prepare-media-only"),
                                       QStringLiteral("Make the generated media files in the media folder, then exit."));
    parser.addOptions({portOption, dataOption, mediaOption, pingOption, headDeadlineOption, mediaOnlyOption});
    // Ends the process itself for --help or an unknown option.
    parser.process(app);
    // Returns before the numeric options are checked, so a bad --port does not matter here.
    if (parser.isSet(mediaOnlyOption)) {
        // The build makes the media once, so sandboxes started side by side by the tests never
        // wait on the lecture samples' encoding.
        sandbox::MediaLibrary media;
        const QStringList failed = media.prepare(parser.value(mediaOption));
        for (const QString& name : failed) std::fprintf(stderr, "sandbox: could not generate %s\n", qPrintable(name));
        return failed.isEmpty() ? 0 : 1;
    }

    bool ok = false;
    const int port = intOption(parser, portOption, 0, 65535, &ok);
    // Bad option values exit with 2, while failures to generate media or to listen exit with 1.
    if (!ok) return 2;
    const int pingMs = intOption(parser, pingOption, 50, 600000, &ok);
    if (!ok) return 2;
    const int headDeadlineMs = intOption(parser, headDeadlineOption, 100, 600000, &ok);
    if (!ok) return 2;

    sandbox::SandboxServer::Options options;
    options.dataDir = parser.value(dataOption);
    options.mediaDir = parser.value(mediaOption);
    options.socketPingIntervalMs = pingMs;
    // The timeout never exceeds the interval: 25000 gives 20000, and 50 gives 50.
    options.socketPingTimeoutMs = qMin(20000, pingMs);
    options.headDeadlineMs = headDeadlineMs;
    sandbox::SandboxServer server(options);
    server.prepare();
    // The cast loses nothing, since intOption limited the port to 65535.
    const quint16 bound = server.start(QHostAddress::LocalHost, static_cast<quint16>(port));
    // Zero means failure even when port 0 was requested, as success reports the port really taken.
    if (bound == 0) {
        std::fprintf(stderr, "sandbox: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::printf("sandbox listening on http://127.0.0.1:%u\n", bound);
    // Piped output is usually block-buffered, so without the flush a waiting parent process might
    // not see the line while the event loop runs.
    std::fflush(stdout);
    return app.exec();
}
