#include "app/services/engagement/walkthrough_service.h"


#include "app/services/engagement/engagement_log.h"
#include "app/services/storage/preferences.h"

WalkthroughService& WalkthroughService::instance() {
    static WalkthroughService service;
    return service;
}

QString WalkthroughService::seenKey(const QString& id) { return QStringLiteral("walkthrough_v1:") + id; }
QString WalkthroughService::dismissedKey(const QString& id) {
    return QStringLiteral("walkthrough_prompt_dismissed_v1:") + id;
}

QCoro::Task<bool> WalkthroughService::shouldShow(QString id) {
    try {
        const std::optional<QString> stored = Preferences::instance().getString(seenKey(id));
        if (!stored) co_return true;
        bool ok = false;
        const int version = stored->trimmed().toInt(&ok);
        co_return (ok ? version : 0) < 1;
    } catch (const std::exception& e) {
        qCDebug(lcEngagement).noquote() << QStringLiteral("WalkthroughService.shouldShow failed: ") + QString::fromUtf8(e.what());
        co_return false;
    }
}

QCoro::Task<void> WalkthroughService::markSeen(QString id, int version) {
    if (!Preferences::instance().setString(seenKey(id), QString::number(version)))
        qCDebug(lcEngagement).noquote() << QStringLiteral("WalkthroughService.markSeen failed: preferences not written");
    co_return;
}

QCoro::Task<bool> WalkthroughService::shouldOfferTutorial(QString id) {
    co_return !Preferences::instance().getBool(dismissedKey(id)).value_or(false);
}

QCoro::Task<void> WalkthroughService::markTutorialDismissed(QString id) {
    if (!Preferences::instance().setBool(dismissedKey(id), true))
        qCDebug(lcEngagement).noquote() << QStringLiteral("WalkthroughService.markTutorialDismissed failed: preferences not written");
    co_return;
}
