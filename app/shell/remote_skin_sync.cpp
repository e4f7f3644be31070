#include "app/shell/remote_skin_sync.h"

#include <QPointer>

#include "app/core/task_starter.h"
#include "app/helpers/app_skin_service.h"
#include "app/services/platform/remote_config_service.h"
#include "app/shell/shell_log.h"
#include "engine/channel_names.h"
#include "engine/event_channel.h"
#include "engine/method_channel.h"

namespace {
engine::MethodChannel remoteConfig() { return engine::MethodChannel(QString::fromLatin1(engine::channels::kRemoteConfig)); }
}  // namespace

RemoteSkinSync& RemoteSkinSync::instance() {
    static auto* sync = new RemoteSkinSync;
    return *sync;
}

QCoro::Task<void> RemoteSkinSync::start() {
    if (started_) co_return;
    started_ = true;
    // A client that refuses its settings or the first table ends the start here: the failure
    // reaches the caller's guard, which logs it, and the readers keep the in-app defaults.
    const engine::MethodChannel channel = remoteConfig();
    auto init = channel.invoke(QStringLiteral("ensureInitialized"));
    co_await std::move(init);
    const QVariantMap settings{{QStringLiteral("fetchTimeoutMs"), kFetchTimeoutMs},
                               {QStringLiteral("minimumFetchIntervalMs"), kMinimumFetchIntervalMs}};
    auto configure = channel.invoke(QStringLiteral("setConfigSettings"), settings);
    co_await std::move(configure);
    const QVariantMap defaults{{QStringLiteral("defaults"), RemoteConfigService::firstTable()}};
    auto setDefaults = channel.invoke(QStringLiteral("setDefaults"), defaults);
    co_await std::move(setDefaults);
    co_await RemoteConfigService::instance().ensureDefaults();
    QPointer<RemoteSkinSync> self(this);
    auto fetch = fetchAndActivate();
    const bool fetched = co_await std::move(fetch);
    if (fetched) RemoteConfigService::instance().markFetched();
    if (!self) co_return;
    // The values just activated reach the views at once (the exam countdown, the banners), not
    // at the service's next poll a minute later: a start with nothing activated yet read only
    // the defaults.
    if (fetched) co_await RemoteConfigService::instance().refresh();
    if (!self) co_return;
    co_await applyFromConfig();
    if (!self) co_return;
    // Live updates for the life of the process: each is activated and the skin follows it.
    updates_ = new engine::EventChannel(QString::fromLatin1(engine::channels::kRemoteConfigUpdates), this);
    connect(updates_, &engine::EventChannel::event, this,
            [this](const QVariant&) { startTask(QStringLiteral("RemoteConfig live update"), onUpdate()); });
}

QCoro::Task<bool> RemoteSkinSync::fetchAndActivate() {
    try {
        const engine::MethodChannel channel = remoteConfig();
        auto fetch = channel.invoke(QStringLiteral("fetchAndActivate"));
        co_await std::move(fetch);
        co_return true;
    } catch (const std::exception& e) {
        // Readers keep the last activated values or the defaults.
        qCDebug(lcShell).noquote() << QStringLiteral("RemoteConfig.fetchAndActivate failed: ") + QString::fromUtf8(e.what());
        co_return false;
    }
}

QCoro::Task<void> RemoteSkinSync::applyFromConfig() {
    QString value;
    try {
        const engine::MethodChannel channel = remoteConfig();
        auto get = channel.invoke(QStringLiteral("getString"), QVariantMap{{QStringLiteral("key"), QStringLiteral("ui_skin")}});
        value = (co_await std::move(get)).toString();
    } catch (const std::exception&) {
        value.clear();  // an unreadable value selects the default skin
    }
    AppSkinService::syncFromRemoteConfig(value);
}

QCoro::Task<void> RemoteSkinSync::onUpdate() {
    try {
        const engine::MethodChannel channel = remoteConfig();
        auto activate = channel.invoke(QStringLiteral("activate"));
        co_await std::move(activate);
    } catch (const std::exception& e) {
        qCDebug(lcShell).noquote() << QStringLiteral("RemoteConfig.activate (live) failed: ") + QString::fromUtf8(e.what());
        co_return;
    }
    co_await RemoteConfigService::instance().refresh();
    co_await applyFromConfig();
}
