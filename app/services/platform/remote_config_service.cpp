#include "app/services/platform/remote_config_service.h"


#include "app/services/platform/platform_log.h"
#include "engine/channel_names.h"
#include "engine/method_channel.h"

RemoteConfigService& RemoteConfigService::instance() {
    static auto* service = new RemoteConfigService;
    return *service;
}

QCoro::Task<void> RemoteConfigService::start() {
    if (!poll_) {
        poll_ = new QTimer(this);
        poll_->setInterval(kRefreshMs);
        connect(poll_, &QTimer::timeout, this, [this] { refresh(); });
        poll_->start();
    }
    co_await refresh();
}

QCoro::Task<void> RemoteConfigService::refresh() {
    try {
        const engine::MethodChannel channel(QString::fromLatin1(engine::channels::kRemoteConfig));
        auto all = channel.invoke(QStringLiteral("getAll"));
        const QVariant answer = co_await std::move(all);
        setValues(answer.toMap());
    } catch (const std::exception& e) {
        // Keep the last copy: a failed read changes nothing the views show.
        qCDebug(lcPlatform).noquote() << QStringLiteral("[RemoteConfig] getAll failed: ") + QString::fromUtf8(e.what());
    }
}

void RemoteConfigService::setValues(const QVariantMap& values) {
    if (values == values_) return;
    values_ = values;
    emit changed();
}

QString RemoteConfigService::getString(const QString& key) const {
    const QVariant v = values_.value(key);
    if (!v.isValid() || v.isNull()) return {};
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return v.toString();
}

bool RemoteConfigService::getBool(const QString& key) const {
    const QVariant v = values_.value(key);
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    const QString text = v.toString().trimmed().toLower();
    return text == QLatin1String("true") || text == QLatin1String("1") || text == QLatin1String("yes") ||
           text == QLatin1String("on");
}

qint64 RemoteConfigService::getInt(const QString& key, qint64 fallback) const {
    bool ok = false;
    const qint64 n = values_.value(key).toLongLong(&ok);
    return ok ? n : fallback;
}

bool RemoteConfigService::shouldServeFromCdn(const QString& assetPath) const {
    if (!getBool(QStringLiteral("use_cdn_assets"))) return false;
    const QStringList parts = assetPath.split(QLatin1Char('/'));
    static const QStringList kFolders = {QStringLiteral("brand"), QStringLiteral("image"), QStringLiteral("icons"),
                                         QStringLiteral("demo"), QStringLiteral("zoom")};
    if (parts.size() > 1 && kFolders.contains(parts[1]) &&
        getBool(QStringLiteral("use_cdn_assets_") + parts[1]))
        return true;
    return getBool(QStringLiteral("use_cdn_assets"));
}
