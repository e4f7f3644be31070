#include "app/services/platform/unified_update_manager.h"

#include <QCoreApplication>
#include <QMetaObject>

#include "app/services/platform/platform_log.h"
#include "app/services/platform/remote_config_service.h"

namespace {
QCoro::Task<void> quitApplication() {
    if (auto* app = QCoreApplication::instance()) QMetaObject::invokeMethod(app, "quit", Qt::QueuedConnection);
    co_return;
}
}  // namespace

UnifiedUpdateManager& UnifiedUpdateManager::instance() {
    static auto* manager = new UnifiedUpdateManager;
    return *manager;
}

UnifiedUpdateManager::UnifiedUpdateManager(QObject* parent) : QObject(parent), restarter_(&quitApplication) {}

void UnifiedUpdateManager::setStatus(OTAPatchStatus status) {
    if (status_ == status) return;
    status_ = status;
    emit statusChanged(status);
}

void UnifiedUpdateManager::setBannerVisible(bool visible) {
    if (bannerVisible_ == visible) return;
    bannerVisible_ = visible;
    emit bannerVisibleChanged(visible);
}

QCoro::Task<void> UnifiedUpdateManager::checkOnLaunch() {
    if (status_ == OTAPatchStatus::idle) setStatus(OTAPatchStatus::checking);
    // Code patches are not fetched or applied on this platform: a release reaches the user only
    // as a signed installer offered by the desktop updater.
    qCDebug(lcPlatform).noquote() << QStringLiteral("[OTA] code patches are not used on desktop; nothing to check");
    if (status_ == OTAPatchStatus::checking || status_ == OTAPatchStatus::downloading) setStatus(OTAPatchStatus::idle);
    co_return;
}

int UnifiedUpdateManager::maxDismissals() const {
    const qint64 n = RemoteConfigService::instance().getInt(QStringLiteral("ota_max_dismissals"), 2);
    return n > 0 ? int(n) : 2;
}

void UnifiedUpdateManager::dismiss() {
    ++dismissals_;
    setBannerVisible(false);
    if (dismissals_ >= maxDismissals()) setStatus(OTAPatchStatus::dismissed);
}

void UnifiedUpdateManager::onNaturalPause() {
    if (status_ == OTAPatchStatus::readyToRestart && dismissals_ < maxDismissals()) setBannerVisible(true);
}

bool UnifiedUpdateManager::isCriticalPatch() const {
    return RemoteConfigService::instance().getBool(QStringLiteral("ota_critical_patch"));
}

QString UnifiedUpdateManager::bannerTitle() const {
    const QString t = RemoteConfigService::instance().getString(QStringLiteral("ota_banner_title"));
    return t.isEmpty() ? QStringLiteral("Improvement ready") : t;
}

QString UnifiedUpdateManager::bannerBody() const {
    const QString b = RemoteConfigService::instance().getString(QStringLiteral("ota_banner_body"));
    return b.isEmpty() ? QStringLiteral("Restart to apply the latest fixes.") : b;
}

QString UnifiedUpdateManager::criticalMessage() const {
    return RemoteConfigService::instance().getString(QStringLiteral("ota_critical_message"));
}

QCoro::Task<void> UnifiedUpdateManager::restartApp() {
    if (!restarter_) co_return;
    try {
        auto task = restarter_();
        co_await std::move(task);
    } catch (const std::exception& e) {
        qCDebug(lcPlatform).noquote() << QStringLiteral("[OTA] restart failed: ") + QString::fromUtf8(e.what());
    }
}
