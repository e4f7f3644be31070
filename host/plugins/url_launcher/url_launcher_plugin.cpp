/*
 * Opens links for the app, limited to a fixed list of schemes. launch parses the text strictly,
 * checks it with isAllowed() and passes it to open(), which asks systemHasHandler() before using
 * the desktop services. canLaunch stops after isAllowed(), so its true means the link is
 * permitted, not that a program for it is installed.
 */
#include "host/plugins/url_launcher/url_launcher_plugin.h"

#include <QDebug>
#include <QDesktopServices>
#include <QProcess>

#include "engine/channel_names.h"
#include "engine/plugin_registrar.h"
#include "host/platform/portable/url_scheme_values.h"
#include "host/plugins/call_args.h"
#include "host/plugins/method_table.h"

namespace host::plugins {

namespace {

// Holds the replacement opener shared by open() and setOpenerForTesting(). While it is empty, the
// real system is used.
std::function<bool(const QUrl&)>& testOpener() {
    static std::function<bool(const QUrl&)> opener;
    return opener;
}

bool open(const QUrl& url) {
    if (testOpener()) return testOpener()(url);
    return UrlLauncherPlugin::systemHasHandler(url) && QDesktopServices::openUrl(url);
}

}  // namespace

// Asks the desktop whether a program is registered for the link's scheme. Only a query that
// finishes with empty output counts as no; a tool that is missing or too slow counts as yes. The
// waits block the calling thread, for up to about 4.5 seconds in total (2 + 2 + 0.5).
bool UrlLauncherPlugin::systemHasHandler(const QUrl& url) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS) && !defined(Q_OS_ANDROID)
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String(kUrlScheme) || scheme == QLatin1String("ms-windows-store")) return true;
    const bool web = scheme == QLatin1String("http") || scheme == QLatin1String("https");
    // The program named in BROWSER can open web links even where no default handler is registered.
    if (web && !qEnvironmentVariableIsEmpty("BROWSER")) return true;
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/") + scheme});
    if (!query.waitForStarted(2000)) return true;  // no freedesktop tools: the opener decides
    if (!query.waitForFinished(2000)) {
        query.kill();
        // Waits for the killed process to end, so that query is not destroyed while it is still
        // running.
        query.waitForFinished(500);
        return true;
    }
    return !QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed().isEmpty();
#else
    Q_UNUSED(url);
    return true;
#endif
}

bool UrlLauncherPlugin::isAllowed(const QUrl& url) {
    static const QStringList allowed{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto"),
                                     QStringLiteral("tel"), QString::fromLatin1(kUrlScheme),
                                     // The Store app's product pages (update offers of Store builds).
                                     QStringLiteral("ms-windows-store")};
    if (!url.isValid() || !allowed.contains(url.scheme().toLower())) return false;
    if ((url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) && url.host().isEmpty())
        return false;
    return true;
}

// Replaces only the final opening step, so launch still applies isAllowed() first. An empty
// function brings the system opener back.
void UrlLauncherPlugin::setOpenerForTesting(std::function<bool(const QUrl&)> opener) {
    testOpener() = std::move(opener);
}

void UrlLauncherPlugin::registerWith(const engine::PluginRegistrar& registrar) {
    using engine::MethodCall;
    MethodTable(QString::fromLatin1(engine::channels::kUrlLauncher))
        .on(QStringLiteral("canLaunch"), [](const MethodCall& call) {
            return QVariant(isAllowed(QUrl(CallArgs(call).string(QStringLiteral("url")), QUrl::StrictMode)));
        })
        .on(QStringLiteral("launch"), [](const MethodCall& call) {
            const CallArgs args(call);
            const QUrl url(args.string(QStringLiteral("url")), QUrl::StrictMode);
            // The mode is read but has no influence on how the link opens.
            args.optString(QStringLiteral("mode"));
            if (!url.isValid()) {
                qWarning().noquote() << "[url_launcher] refused a malformed link";
                return QVariant(false);
            }
            if (!isAllowed(url)) {
                // Only the scheme is logged, which keeps the rest of the link out of the log.
                qWarning().noquote() << "[url_launcher] refused a link of scheme" << url.scheme();
                return QVariant(false);
            }
            const bool opened = open(url);
            if (!opened) qWarning().noquote() << "[url_launcher] the system could not open a link of scheme" << url.scheme();
            return QVariant(opened);
        })
        .on(QStringLiteral("closeInAppWebView"), [](const MethodCall&) { return QVariant(); })
        .install(registrar);
}

}  // namespace host::plugins
