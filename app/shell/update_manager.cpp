/*
 * Turns version information into what the user sees, along two separate paths. UpdateManager asks
 * the VersionCheckService and passes the answer to dispatch, which leads to the maintenance dialog
 * or the Windows update flow; bootstrap uses the same service to prepare the updater's feed.
 * ForceUpdateGate compares the running version with a minimum from the remote configuration and
 * puts up its own dialog. The widget can be destroyed while a coroutine waits, so the context
 * travels as a QPointer and is tested before a dialog opens. Two process-wide flags limit
 * bootstrap and the forced check to one run each.
 */
#include "app/shell/update_manager.h"

#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/app_build_settings.h"
#include "app/core/app_scope.h"
#include "app/services/platform/exam_mode_service.h"
#include "app/services/platform/remote_config_service.h"
#include "app/services/platform/desktop_updater.h"
#include "app/services/platform/version_check_service.h"
#include "app/shell/shell_log.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/update_dialog.h"
#include "app/widgets/windows_update_manager.h"
#include "engine/channel_names.h"
#include "engine/method_channel.h"

namespace {

// Set by the first checkAndBlock before it waits for anything, so a second call made meanwhile
// returns at once.
bool gForceChecked = false;

engine::MethodChannel updater() { return engine::MethodChannel(QString::fromLatin1(engine::channels::kAutoUpdater)); }

// A failed call becomes an empty string, which checkAndBlock takes as an unknown version and does
// not block on.
QCoro::Task<QString> currentVersion() {
    try {
        auto task = updater().invoke(QStringLiteral("getCurrentVersion"));
        co_return (co_await std::move(task)).toString();
    } catch (const std::exception&) {
        co_return QString();
    }
}

}  // namespace

// Both versions become lists of major, minor, patch and build, and the first place that differs
// decides. "1.2+5" gives 1, 2, 0, 5 and "1.2.0+4" gives 1, 2, 0, 4, so the result is 1. Unlike in
// ForceUpdateGate::compareSemver, the build number counts here.
int UpdateManager::compareVersions(const QString& a, const QString& b) {
    auto parts = [](const QString& v) {
        const QStringList halves = v.trimmed().split(QLatin1Char('+'));
        QList<qint64> out;
        // toLongLong yields 0 for text that is not a number, so a malformed piece counts as 0. The
        // padding that follows keeps the build in the fourth place; without it the 5 of "1.2+5"
        // would be compared with a patch number.
        for (const QString& p : halves.value(0).split(QLatin1Char('.'))) out << p.toLongLong();
        while (out.size() < 3) out << 0;
        out << (halves.size() > 1 ? halves[1].toLongLong() : 0);
        return out;
    };
    const QList<qint64> x = parts(a), y = parts(b);
    for (int i = 0; i < std::max(x.size(), y.size()); ++i) {
        const qint64 l = x.value(i), r = y.value(i);
        if (l != r) return l < r ? -1 : 1;
    }
    return 0;
}

namespace update_manager_detail {
bool gBootstrapped = false;
const QString kTryAgain = QStringLiteral("try-again");
}  // namespace update_manager_detail

void UpdateManager::resetForTesting() { update_manager_detail::gBootstrapped = false; }

QString UpdateManager::estimateLine(const QDateTime& end) {
    return QStringLiteral("Estimated back online at ") + end.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) +
           QStringLiteral(".");
}

// Without a living context or an app scope both services stay null, and the longer overload then
// returns nothing.
QCoro::Task<std::optional<UpdateInfo>> UpdateManager::checkAndHandle(QPointer<QWidget> context, bool force) {
    AppScope* scope = context ? AppScope::of(context) : nullptr;
    VersionCheckService* versions = scope ? scope->get<VersionCheckService>() : nullptr;
    DesktopUpdater* updater = scope ? scope->get<DesktopUpdater>() : nullptr;
    auto task = checkAndHandle(context, force, versions, updater);
    co_return co_await std::move(task);
}

QCoro::Task<std::optional<UpdateInfo>> UpdateManager::checkAndHandle(QPointer<QWidget> context, bool force, VersionCheckService* versions,
                                                                     DesktopUpdater* updater) {
    if (!versions) co_return std::nullopt;
    // The service may be destroyed while its request is running; the guard is null then, and no
    // dialog is started with a dangling pointer.
    QPointer<VersionCheckService> guard(versions);
    auto check = versions->checkForDialogs(force);
    const std::optional<UpdateInfo> info = co_await std::move(check);
    if (!info || !guard) co_return info;
    // Nothing interrupts an exam, not even a forced check from the settings screen.
    if (context && context->isVisible() && !ExamModeService::instance().examMode()) {
        auto shown = dispatch(context, *info, versions, updater);
        co_await std::move(shown);
    }
    // This is the answer fetched by this very call, even when "Try again" in the maintenance
    // dialog has since fetched a newer one.
    co_return info;
}

// The info is taken by value because a reference parameter could dangle once the coroutine is
// suspended.
QCoro::Task<void> UpdateManager::dispatch(QPointer<QWidget> context, UpdateInfo info, VersionCheckService* versions, DesktopUpdater* updater) {
    switch (info.updateType) {
    case UpdateType::none: co_return;
    case UpdateType::maintenance: {
        auto shown = showMaintenance(context, std::move(info), versions, updater);
        co_await std::move(shown);
        co_return;
    }
    case UpdateType::soft:
    case UpdateType::recommended:
    case UpdateType::force: {
        auto flow = WindowsUpdateManager::handleUpdate(context, WindowsUpdatePayload::fromInfo(info), updater);
        co_await std::move(flow);
        co_return;
    }
    }
}

// Waits for the dialog to close and, on "Try again", goes back through a forced checkAndHandle,
// which can lead here again. Each round awaits the next, so the first caller resumes only when the
// last round has ended.
QCoro::Task<void> UpdateManager::showMaintenance(QPointer<QWidget> context, UpdateInfo info, VersionCheckService* versions,
                                                 DesktopUpdater* updater) {
    if (!context || !context->isVisible()) co_return;
    auto* dialog = new UpdateDialog(QStringLiteral("build"), &AppTokens::warning, QStringLiteral("We'll be right back"));
    dialog->setObjectName(QStringLiteral("MaintenanceDialog"));
    // A missing maintenance record and an empty message both lead to the standard text below.
    const QString message = info.maintenance ? info.maintenance->message : QString();
    dialog->addBodyText(message.isEmpty() ? QStringLiteral("Morventa ZQD is undergoing scheduled maintenance.") : message,
                        [](const QObject* c) { return AppTokens::body(c); }, QStringLiteral("MaintenanceMessage"));
    if (info.maintenance && info.maintenance->estimatedEnd)
        dialog->addBodyText(estimateLine(*info.maintenance->estimatedEnd), [](const QObject* c) {
            TextStyle style = AppTokens::caption(c);
            style.color = AppTokens::muted(c);
            return style;
        }, QStringLiteral("MaintenanceEstimate"));
    // The action holds a QPointer, which turns null when the dialog is destroyed, where a raw
    // pointer would dangle.
    QPointer<UpdateDialog> self(dialog);
    dialog->addAction(sheet_parts::CtaButton::Kind::primary, QStringLiteral("Try again"), QStringLiteral("refresh"),
                      [self] { kit_host::close(self, update_manager_detail::kTryAgain); }, QStringLiteral("TryAgainButton"));
    dialog->fitBody();
    auto shown = kit_host::showDialog(context, dialog, false);
    const QVariant result = co_await std::move(shown);
    // Closing with any result other than kTryAgain ends the rounds. The context is tested again
    // because it may have gone while the dialog was open.
    if (result.toString() != update_manager_detail::kTryAgain || !context) co_return;
    // While the server still answers "maintenance", the dialog comes back.
    auto again = checkAndHandle(context, true, versions, updater);
    co_await std::move(again);
}

QCoro::Task<void> UpdateManager::bootstrap(VersionCheckService* versions, DesktopUpdater* updater) {
    if (update_manager_detail::gBootstrapped || !versions) co_return;
    // Set before the first wait, so overlapping calls fetch only once. A failed fetch uses up the
    // run too, while a call without a service, turned away above, does not.
    update_manager_detail::gBootstrapped = true;
    QPointer<DesktopUpdater> guard(updater);
    auto fetch = versions->fetchForBootstrap();
    const std::optional<UpdateInfo> info = co_await std::move(fetch);
    // Going on takes a living updater, a self-distributed build and a feed address. A null updater
    // is noticed only here, after the fetch.
    if (!info || !guard || info->windowsDistribution != WindowsDistribution::selfDistributed || !info->appcastUrl) co_return;
    auto prepare = WindowsUpdateManager::bootstrapSelfDistributed(*info->appcastUrl, updater);
    co_await std::move(prepare);
}

void ForceUpdateGate::resetForTesting() { gForceChecked = false; }

// "26.1.0-rc.2+7" is cut at "+" and then at "-", leaving "26.1.0" and the list 26, 1, 0. An empty
// text gives the single number 0.
QList<qint64> ForceUpdateGate::numericParts(const QString& version) {
    const QString core = version.section(QLatin1Char('+'), 0, 0).section(QLatin1Char('-'), 0, 0);
    QList<qint64> out;
    for (const QString& piece : core.split(QLatin1Char('.'))) {
        bool ok = false;
        const qint64 n = piece.trimmed().toLongLong(&ok);
        out << (ok ? n : 0);
    }
    return out;
}

int ForceUpdateGate::compareSemver(const QString& a, const QString& b) {
    const QList<qint64> x = numericParts(a), y = numericParts(b);
    for (qsizetype i = 0; i < std::max(x.size(), y.size()); ++i) {
        // value(i) returns 0 past the end of the shorter list, which is how missing parts come to
        // count as 0.
        const qint64 l = x.value(i), r = y.value(i);
        if (l != r) return l < r ? -1 : 1;
    }
    return 0;
}

QString ForceUpdateGate::storeUrl() {
    const QStringList hosts = AppBuildSettings::contentHosts();
    return QStringLiteral("https://") + hosts.value(0) + QStringLiteral("/desktop/windows/");
}

// The button starts this as a task of its own, so a failure is logged here; the dialog is still
// open for another tap.
QCoro::Task<void> ForceUpdateGate::openStore() {
    try {
        const engine::MethodChannel channel(QString::fromLatin1(engine::channels::kUrlLauncher));
        auto launch = channel.invoke(QStringLiteral("launch"),
                                     QVariantMap{{QStringLiteral("url"), storeUrl()}, {QStringLiteral("mode"), QStringLiteral("externalApplication")}});
        co_await std::move(launch);
    } catch (const std::exception& e) {
        qCDebug(lcShell).noquote() << QStringLiteral("[ForceUpdate] could not open the download page: ") + QString::fromUtf8(e.what());
    }
}

QCoro::Task<void> ForceUpdateGate::showBlockingDialog(QPointer<QWidget> context) {
    auto* dialog = new UpdateDialog(QStringLiteral("system_update"), &AppTokens::accent, QStringLiteral("Update required"));
    dialog->setObjectName(QStringLiteral("ForceUpdateDialog"));
    dialog->addBodyText(QStringLiteral("Please update Morventa ZQD to continue. Your current version is no longer supported."),
                        [](const QObject* c) { return AppTokens::body(c); }, QStringLiteral("ForceUpdateMessage"));
    // The dialog stays after the tap: the app is unusable until a newer version runs.
    dialog->addAction(sheet_parts::CtaButton::Kind::primary, QStringLiteral("Update now"), QStringLiteral("system_update"),
                      [] { startTask("ForceUpdateGate.openStore", openStore()); }, QStringLiteral("UpdateNowButton"));
    dialog->fitBody();
    auto shown = kit_host::showDialog(context, dialog, false);
    co_await std::move(shown);
}

QCoro::Task<void> ForceUpdateGate::checkAndBlock(QPointer<QWidget> context) {
    if (gForceChecked) co_return;
    gForceChecked = true;
    try {
        const QString minimum = RemoteConfigService::instance().forceUpdateMinVersion().trimmed();
        // No configured minimum means no restriction, and the running version is not even asked
        // for.
        if (minimum.isEmpty()) co_return;
        auto versionTask = currentVersion();
        const QString current = co_await std::move(versionTask);
        if (current.isEmpty()) co_return;
        // Equal versions pass: a minimum of "26.0.0" lets "26.0.0+72" run, while "25.12" is
        // blocked by a minimum of "26".
        if (compareSemver(current, minimum) >= 0) co_return;
        if (!context || !context->isVisible()) co_return;
        auto shown = showBlockingDialog(context);
        co_await std::move(shown);
    } catch (const std::exception& e) {
        qCDebug(lcShell).noquote() << QStringLiteral("[ForceUpdate] check failed: ") + QString::fromUtf8(e.what());
    }
}
