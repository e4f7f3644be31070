/*
 * Passes update and link requests to two platform plug-ins over method channels, and runs a local
 * timer that only signals when a check is due. Failures of the feed, check and install calls reach
 * the caller as exceptions, while openExternal turns them into false.
 */
#include "app/services/platform/desktop_updater.h"

#include <QLoggingCategory>
#include <QUrl>

#include "engine/channel_names.h"
#include "engine/method_channel.h"

Q_LOGGING_CATEGORY(lcDesktopUpdater, "app.update")

DesktopUpdater::DesktopUpdater(engine::Messenger* messenger, QObject* parent) : QObject(parent), messenger_(messenger) {
    connect(&timer_, &QTimer::timeout, this, &DesktopUpdater::scheduledCheckDue);
}

QCoro::Task<void> DesktopUpdater::setFeedUrl(QString url) {
    const engine::MethodChannel channel(QString::fromLatin1(engine::channels::kAutoUpdater), messenger_);
    auto call = channel.invoke(QStringLiteral("setFeedUrl"), QVariantMap{{QStringLiteral("url"), url}});
    co_await std::move(call);
}

void DesktopUpdater::setScheduledCheckInterval(int seconds) {
    if (seconds <= 0) {
        timer_.stop();
        return;
    }
    // Starting a running timer restarts its full interval. An hour, 3600 seconds, becomes 3600000
    // ms; the product is an int, so seconds must not exceed 2147483.
    timer_.start(seconds * 1000);
}

QCoro::Task<QVariantMap> DesktopUpdater::check() {
    const engine::MethodChannel channel(QString::fromLatin1(engine::channels::kAutoUpdater), messenger_);
    auto call = channel.invoke(QStringLiteral("checkForUpdates"));
    // An answer that is not a map becomes an empty one.
    co_return (co_await std::move(call)).toMap();
}

QCoro::Task<void> DesktopUpdater::install() {
    const engine::MethodChannel channel(QString::fromLatin1(engine::channels::kAutoUpdater), messenger_);
    auto call = channel.invoke(QStringLiteral("installUpdate"));
    co_await std::move(call);
}

QCoro::Task<bool> DesktopUpdater::openExternal(QString url) {
    // Strict mode rejects a malformed address instead of repairing it. A relative one such as
    // "downloads/new" parses but has no scheme, so it is refused before the launcher is called.
    const QUrl target(url, QUrl::StrictMode);
    if (!target.isValid() || target.scheme().isEmpty()) co_return false;
    try {
        const engine::MethodChannel channel(QString::fromLatin1(engine::channels::kUrlLauncher), messenger_);
        auto launch = channel.invoke(QStringLiteral("launch"), QVariantMap{{QStringLiteral("url"), target.toString(QUrl::FullyEncoded)}});
        co_return (co_await std::move(launch)).toBool();
    } catch (const std::exception& e) {
        // The address may carry a download token: only the scheme is logged.
        qCInfo(lcDesktopUpdater).noquote() << "could not open an update page of scheme" << target.scheme() << ":" << e.what();
    }
    co_return false;
}
