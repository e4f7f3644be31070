#include "app/services/engagement/analytics_service.h"


#include "app/services/engagement/engagement_log.h"

namespace {
std::function<void(const QString&, const QString&)>& sink() {
    static std::function<void(const QString&, const QString&)> s;
    return s;
}
}  // namespace

void AnalyticsService::setSink(std::function<void(const QString&, const QString&)> s) { sink() = std::move(s); }

void AnalyticsService::trackShareAction(const QString& contentType) {
    try {
        if (sink()) sink()(QStringLiteral("share"), contentType);
        else qCDebug(lcEngagement).noquote() << QStringLiteral("[analytics] share content_type=") + contentType;
    } catch (const std::exception& e) {
        qCDebug(lcEngagement).noquote() << QStringLiteral("AnalyticsService.logShare failed: ") + QString::fromUtf8(e.what());
    }
}
