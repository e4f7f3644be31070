/*
 * Checks an update feed for a release newer than the running program and, on Windows, opens its
 * download link. checkForUpdates() fetches the feed, has it parsed and ranked, answers the details
 * and stores the link in lastDownloadUrl_. installUpdate() works from that stored link alone, so a
 * check that found an update has to come first.
 */
#include "host/plugins/auto_updater/auto_updater_plugin.h"

#include <QDesktopServices>
#include <QNetworkAccessManager>
#include <QPointer>

#include "engine/channel_names.h"
#include "engine/plugin_registrar.h"
#include "host/plugins/auto_updater/appcast.h"
#include "host/plugins/call_args.h"
#include "host/plugins/http_fetch.h"
#include "host/plugins/method_table.h"

#ifndef PELSKORA_UPDATE_FEED_URL
#define PELSKORA_UPDATE_FEED_URL ""
#endif
#ifndef PELSKORA_APP_VERSION
#define PELSKORA_APP_VERSION "0.0.0"
#endif

namespace host::plugins {

namespace {

// These names are matched against the feed's os value without regard to case. Systems other than
// Windows and macOS count as "linux".
QString thisOs() {
#if defined(Q_OS_WIN)
    return QStringLiteral("windows");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("macos");
#else
    return QStringLiteral("linux");
#endif
}

}  // namespace

// QStringLiteral needs a string literal, so the build must define the version with its quotes.
QString AutoUpdaterPlugin::currentVersion() { return QStringLiteral(PELSKORA_APP_VERSION); }

QUrl AutoUpdaterPlugin::defaultFeedUrl() {
    // A variable that is set but empty counts as not set. The constructor reads this once, so a
    // later change to the environment does not move the feed.
    const QByteArray env = qgetenv("PELSKORA_UPDATE_FEED_URL");
    return QUrl(env.isEmpty() ? QStringLiteral(PELSKORA_UPDATE_FEED_URL) : QString::fromUtf8(env));
}

AutoUpdaterPlugin::AutoUpdaterPlugin(const engine::PluginRegistrar& registrar)
    : QObject(registrar.messenger()), network_(new QNetworkAccessManager(this)), feedUrl_(defaultFeedUrl()) {
    using engine::MethodCall;
    MethodTable(QString::fromLatin1(engine::channels::kAutoUpdater))
        .on(QStringLiteral("getFeedUrl"), [this](const MethodCall&) { return QVariant(feedUrl_.toString()); })
        .on(QStringLiteral("setFeedUrl"), [this](const MethodCall& call) {
            CallArgs args(call);
            // StrictMode makes a malformed address invalid where the default mode would try to
            // repair it. The check stands before the assignment to keep a bad address out of
            // feedUrl_.
            const QUrl url(args.string(QStringLiteral("url")), QUrl::StrictMode);
            if (!isWebUrl(url)) args.fail(QStringLiteral("\"url\" must be an http or https URL"));
            feedUrl_ = url;
            return QVariant();
        })
        .on(QStringLiteral("getCurrentVersion"), [](const MethodCall&) { return QVariant(currentVersion()); })
        .onAsync(QStringLiteral("checkForUpdates"), [this](MethodCall) { return checkForUpdates(); })
        .on(QStringLiteral("installUpdate"), [this](const MethodCall&) { return installUpdate(); })
        .install(registrar);
}

void AutoUpdaterPlugin::registerWith(const engine::PluginRegistrar& registrar) { new AutoUpdaterPlugin(registrar); }

QCoro::Task<QVariant> AutoUpdaterPlugin::checkForUpdates() {
    if (!isWebUrl(feedUrl_)) throw unavailable(QStringLiteral("no update feed is configured"));
    // The plug-in can be destroyed while the coroutine waits for the network. Its locals survive
    // in the coroutine frame but the members do not, so self must be tested after the wait and
    // before any member is used.
    QPointer<AutoUpdaterPlugin> self(this);
    QCoro::Task<QByteArray> fetch = fetchBytes(network_, feedUrl_, 15000, kMaxFeedBytes);
    const QByteArray body = co_await std::move(fetch);
    if (!self) throw unavailable(QStringLiteral("the updater was shut down"));
    const auto items = parseAppcast(body);
    // Only an unreadable feed fails; an empty list goes on and answers that there is no update.
    if (!items) throw failed(QStringLiteral("update feed is not an appcast"));

    const QString current = currentVersion();
    const std::optional<AppcastItem> newest = newestFor(*items, thisOs());
    // With "26.0.0+72" running, a feed offering "26.0.0+80" is newer by its build number alone. An
    // equal or older release, or none for this system, gives false.
    const bool newer = newest && compareVersions(newest->version, current) > 0;
    // A check that finds nothing newer clears the link of an earlier one, while a check that
    // throws before this line leaves it in place.
    lastDownloadUrl_ = newer ? newest->downloadUrl : QString();
    qInfo().noquote() << "[auto_updater] current" << current << "latest" << (newer ? newest->version : current);
    // The same keys are present with or without an update, so the app need not test for missing
    // ones.
    co_return QVariantMap{
        {QStringLiteral("currentVersion"), current},
        {QStringLiteral("latestVersion"), newer ? newest->version : current},
        {QStringLiteral("updateAvailable"), newer},
        {QStringLiteral("downloadUrl"), newer ? newest->downloadUrl : QString()},
        {QStringLiteral("releaseNotesUrl"), newer ? newest->releaseNotesUrl : QString()},
        {QStringLiteral("releaseNotes"), newer ? newest->description : QString()},
        {QStringLiteral("title"), newer ? newest->title : QString()},
    };
}

QVariant AutoUpdaterPlugin::installUpdate() {
#if defined(Q_OS_WIN)
    const QUrl url(lastDownloadUrl_);
    // The link comes from the feed, so its scheme is checked before the system opens it; a file
    // link, for instance, is refused.
    if (!isWebUrl(url)) throw unavailable(QStringLiteral("no update to install; check for updates first"));
    return QDesktopServices::openUrl(url);
#else
    throw unavailable(QStringLiteral("installing updates is only supported on Windows"));
#endif
}

}  // namespace host::plugins
