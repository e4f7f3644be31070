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
    const engine::MethodChannel channel = remoteConfig();
    try {
        auto init = channel.invoke(QStringLiteral("ensureInitialized"));
        co_await std::move(init);
        const QVariantMap settings{{QStringLiteral("fetchTimeoutMs"), kFetchTimeoutMs},
                                   {QStringLiteral("minimumFetchIntervalMs"), kMinimumFetchIntervalMs}};
        auto configure = channel.invoke(QStringLiteral("setConfigSettings"), settings);
        co_await std::move(configure);
        const QVariantMap defaults{{QStringLiteral("defaults"), RemoteConfigService::firstTable()}};
        auto setDefaults = channel.invoke(QStringLiteral("setDefaults"), defaults);
        co_await std::move(setDefaults);
    } catch (const std::exception& e) {
        qCDebug(lcShell).noquote() << QStringLiteral("RemoteConfig defaults failed: ") + QString::fromUtf8(e.what());
    }
    co_await RemoteConfigService::instance().ensureDefaults();
    // The window opens with the values at hand (the last activated ones, else the defaults); a
    // server that is slow or never answers must not hold the first frame. The fetched skin is
    // applied when it arrives.
    co_await applyFromConfig();
    updates_ = new engine::EventChannel(QString::fromLatin1(engine::channels::kRemoteConfigUpdates), this);
    connect(updates_, &engine::EventChannel::event, this,
            [this](const QVariant&) { startTask(QStringLiteral("RemoteConfig live update"), onUpdate()); });
    fetchInBackground();
}

void RemoteSkinSync::fetchInBackground() {
    startTask(QStringLiteral("RemoteConfig.fetchAndActivate"), fetchThenApply(QPointer<RemoteSkinSync>(this)));
}

QCoro::Task<void> RemoteSkinSync::fetchThenApply(QPointer<RemoteSkinSync> self) {
    try {
        const engine::MethodChannel channel = remoteConfig();
        auto fetch = channel.invoke(QStringLiteral("fetchAndActivate"));
        co_await std::move(fetch);
    } catch (const std::exception& e) {
        qCDebug(lcShell).noquote() << QStringLiteral("RemoteConfig.fetchAndActivate failed: ") + QString::fromUtf8(e.what());
        co_return;
    }
    // Only this fetch at start counts as "fetched"; a live update later does not. The readers'
    // copy of the values follows on its own minute poll.
    RemoteConfigService::instance().markFetched();
    if (!self) co_return;
    co_await self->applyFromConfig();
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
    co_await applyFromConfig();
}
