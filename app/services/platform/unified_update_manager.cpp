/*
 * Takes a code patch from check to download to restart hint, and keeps the hint's state for the
 * current run. checkOnLaunch() and manualCheck() share checkForPatch(); the silent form shows its
 * outcome through the status, the other also returns a message. A staged patch goes through
 * markRestartPending(), after which dismiss() and onNaturalPause() decide whether the banner
 * shows. Limits, texts and the critical flag are read live from RemoteConfigService. Coroutines
 * that touch members after a wait hold a QPointer to the manager and check it first.
 */
#include "app/services/platform/unified_update_manager.h"
#include <utility>

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

#include "app/services/platform/platform_log.h"
#include "app/services/platform/remote_config_service.h"
#include "engine/channel_names.h"
#include "engine/method_channel.h"

namespace {
// The quit is queued, so the coroutines awaiting this one can finish before the event loop handles
// it. It only closes the application; nothing here launches it again.
QCoro::Task<void> quitApplication() {
    if (auto* app = QCoreApplication::instance()) QMetaObject::invokeMethod(app, "quit", Qt::QueuedConnection);
    co_return;
}

// The auto-updater knows the installed version as "26.0.0+72": the version, then the build.
QCoro::Task<unified_update_manager::PackageInfo> readInstalledPackage() {
    engine::MethodChannel channel(QString::fromLatin1(engine::channels::kAutoUpdater));
    auto task = channel.invoke(QStringLiteral("getCurrentVersion"));
    const QString full = (co_await std::move(task)).toString().trimmed();
    // "26.0.0+72" gives version "26.0.0" and build "72". Without a plus sign the whole text is the
    // version and the build stays empty.
    co_return unified_update_manager::PackageInfo{full.section(QLatin1Char('+'), 0, 0), full.contains(QLatin1Char('+')) ? full.section(QLatin1Char('+'), 1) : QString()};
}
}  // namespace

UnifiedUpdateManager& UnifiedUpdateManager::instance() {
    static auto* manager = new UnifiedUpdateManager;
    return *manager;
}

// A missing updater is replaced by NoPatchUpdater, so updater_ is not null and the methods call it
// without a check.
UnifiedUpdateManager::UnifiedUpdateManager(QObject* parent, std::unique_ptr<PatchUpdater> updater)
    : QObject(parent),
      updater_(updater ? std::move(updater) : std::make_unique<NoPatchUpdater>()),
      packageReader_(&readInstalledPackage),
      restarter_(&quitApplication) {}

UnifiedUpdateManager::~UnifiedUpdateManager() = default;

// The field is set before the signal, so a slot that asks status() sees the new value. Setting the
// same status again is silent.
void UnifiedUpdateManager::setStatus(OTAPatchStatus status) {
    if (status_ == status) return;
    status_ = status;
    emit statusChanged(status);
}

// The flag starts as true, so showing the banner before any dismissal emits nothing.
void UnifiedUpdateManager::setBannerVisible(bool visible) {
    if (bannerVisible_ == visible) return;
    bannerVisible_ = visible;
    emit bannerVisibleChanged(visible);
}

void UnifiedUpdateManager::markRestartPending() {
    // Recorded before the early return below, so restartPending() is true even when the hint stays
    // closed.
    restartPending_ = true;
    // A closed hint stays closed for this run unless the patch is critical.
    if (status_ == OTAPatchStatus::dismissed && !isCriticalPatch()) return;
    setStatus(OTAPatchStatus::readyToRestart);
}

// An empty result means there is nothing to tell the student. With silent set the result is always
// empty, and the caller has to look at the status instead.
QCoro::Task<std::optional<UpdateCheckResult>> UnifiedUpdateManager::checkForPatch(bool silent) {
    QPointer<UnifiedUpdateManager> self(this);
    try {
        if (updater_->isAvailable() != true) co_return std::nullopt;
        auto ask = updater_->checkForUpdate();
        const PatchUpdater::CheckAnswer answer = co_await std::move(ask);
        // The manager may have been destroyed during the wait, and the cases below change its
        // members.
        if (!self) co_return std::nullopt;
        switch (answer) {
        case PatchUpdater::CheckAnswer::unavailable:
            co_return std::nullopt;
        // The patch is already staged, so no download is needed.
        case PatchUpdater::CheckAnswer::restartRequired:
            markRestartPending();
            if (silent) co_return std::nullopt;
            co_return UpdateCheckResult{QStringLiteral("A patch is ready. Restart the app to apply."), true};
        case PatchUpdater::CheckAnswer::upToDate:
            if (silent) co_return std::nullopt;
            co_return UpdateCheckResult{QStringLiteral("You're on the latest patch."), false};
        case PatchUpdater::CheckAnswer::outdated:
            break;
        }
        // After the student has closed the hint, a normal patch still downloads but the status
        // stays dismissed; a critical one moves it on.
        if (status_ != OTAPatchStatus::dismissed || isCriticalPatch()) setStatus(OTAPatchStatus::downloading);
        try {
            auto download = updater_->update();
            co_await std::move(download);
        } catch (const PatchUpdater::UpdateFailure& e) {
            qCDebug(lcPlatform).noquote() << QStringLiteral("[OTA] patch download failed: ") + QString::fromUtf8(e.what());
            if (silent) co_return std::nullopt;
            co_return UpdateCheckResult{QStringLiteral("Couldn't download the patch. Please try again on Wi-Fi."), false};
        }
        if (!self) co_return std::nullopt;
        markRestartPending();
        if (silent) co_return std::nullopt;
        co_return UpdateCheckResult{QStringLiteral("A patch has been downloaded. Restart the app to apply."), true};
    } catch (const std::exception& e) {
        qCDebug(lcPlatform).noquote() << QStringLiteral("[OTA] patch check failed: ") + QString::fromUtf8(e.what());
    }
    co_return std::nullopt;
}

QCoro::Task<void> UnifiedUpdateManager::checkOnLaunch() {
    QPointer<UnifiedUpdateManager> self(this);
    // Only idle moves to checking, so a waiting restart or a closed hint is not overwritten.
    if (status_ == OTAPatchStatus::idle) setStatus(OTAPatchStatus::checking);
    auto check = checkForPatch(true);
    co_await std::move(check);
    if (!self) co_return;
    // Undoes the transient states: with no new patch the status goes idle, checking, idle; with a
    // failed download it goes idle, checking, downloading, idle. A staged patch has already set
    // readyToRestart and is left alone.
    if ((status_ == OTAPatchStatus::checking || status_ == OTAPatchStatus::downloading) && !restartPending_)
        setStatus(OTAPatchStatus::idle);
}

// No member is used after the wait, so this coroutine needs no QPointer.
QCoro::Task<UpdateCheckResult> UnifiedUpdateManager::manualCheck() {
    auto check = checkForPatch(false);
    const std::optional<UpdateCheckResult> result = co_await std::move(check);
    if (result) co_return *result;
    co_return UpdateCheckResult{QStringLiteral("App is up to date."), false};
}

// The first finished read is cached, including the empty record left by a failure, so a reader set
// after that is not called. Calls made before the first answer arrives each start their own read.
QCoro::Task<unified_update_manager::PackageInfo> UnifiedUpdateManager::pkg() {
    // Answered as a copy: a member handed to co_return as it is would be moved out of the cache.
    if (package_) co_return std::as_const(*package_);
    QPointer<UnifiedUpdateManager> self(this);
    unified_update_manager::PackageInfo info;
    try {
        if (packageReader_) {
            auto read = packageReader_();
            info = co_await std::move(read);
        }
    } catch (const std::exception& e) {
        qCDebug(lcPlatform).noquote() << QStringLiteral("[OTA] package info unreadable: ") + QString::fromUtf8(e.what());
        info = unified_update_manager::PackageInfo{};
    }
    // The caller gets its answer even if the manager is gone; only the caching is skipped.
    if (self) package_ = info;
    co_return info;
}

QCoro::Task<unified_update_manager::UpdateInfo> UnifiedUpdateManager::getInfo() {
    QPointer<UnifiedUpdateManager> self(this);
    auto read = pkg();
    const unified_update_manager::PackageInfo package = co_await std::move(read);
    unified_update_manager::UpdateInfo info;
    info.version = package.version;
    info.buildNumber = package.buildNumber;
    // The pointer is tested first because updater_ belongs to the manager.
    if (self && updater_->isAvailable() == true) {
        try {
            auto number = updater_->currentPatchNumber();
            info.patchNumber = co_await std::move(number);
        } catch (const std::exception&) {
            // A failed patch query clears only the patch number; version and build are still
            // returned.
            info.patchNumber.reset();
        }
    }
    co_return info;
}

// The 2 matches the in-app default and applies when the configured value is not a number. The
// limit is read on each call, so a remote change counts during the run.
int UnifiedUpdateManager::maxDismissals() const {
    return int(RemoteConfigService::instance().getInt(QStringLiteral("ota_max_dismissals"), 2));
}

// With a limit of 2, the first call hides the banner and leaves the status, so onNaturalPause()
// can show it again; the second reaches 2 and sets dismissed.
void UnifiedUpdateManager::dismiss() {
    ++dismissals_;
    setBannerVisible(false);
    if (dismissals_ >= maxDismissals()) setStatus(OTAPatchStatus::dismissed);
}

void UnifiedUpdateManager::onNaturalPause() {
    // The count is tested as well as the status, because a critical patch can return the status to
    // readyToRestart after the limit was reached.
    if (status_ == OTAPatchStatus::readyToRestart && dismissals_ < maxDismissals()) setBannerVisible(true);
}

bool UnifiedUpdateManager::isCriticalPatch() const {
    return RemoteConfigService::instance().getBool(QStringLiteral("ota_critical_patch"));
}

// The in-app default is an empty text, so the built-in wording shows until the remote
// configuration supplies one.
QString UnifiedUpdateManager::bannerTitle() const {
    const QString t = RemoteConfigService::instance().getString(QStringLiteral("ota_banner_title"));
    return t.isEmpty() ? QStringLiteral("Improvement ready") : t;
}

QString UnifiedUpdateManager::bannerBody() const {
    const QString b = RemoteConfigService::instance().getString(QStringLiteral("ota_banner_body"));
    return b.isEmpty() ? QStringLiteral("Restart to apply the latest fixes.") : b;
}

// There is no built-in wording here, so the caller must be ready for an empty text.
QString UnifiedUpdateManager::criticalMessage() const {
    return RemoteConfigService::instance().getString(QStringLiteral("ota_critical_message"));
}

QCoro::Task<void> UnifiedUpdateManager::restartApp() {
    // setRestarter() can store an empty function, and calling one would throw.
    if (!restarter_) co_return;
    try {
        auto task = restarter_();
        co_await std::move(task);
    } catch (const std::exception& e) {
        qCDebug(lcPlatform).noquote() << QStringLiteral("[OTA] restart failed: ") + QString::fromUtf8(e.what());
    }
}
