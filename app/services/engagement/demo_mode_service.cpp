#include "app/services/engagement/demo_mode_service.h"

#include <QFile>
#include <QJsonDocument>

#include "app/helpers/clock.h"
#include "app/services/engagement/engagement_log.h"
#include "app/services/storage/preferences.h"

DemoModeService& DemoModeService::instance() {
    static DemoModeService service;
    return service;
}

void DemoModeService::setSamplePath(const QString& path) {
    path_ = path;
    set_.reset();
}

QCoro::Task<DemoSampleSet> DemoModeService::loadSampleSet() {
    if (set_) {
        // A copy, so the kept set is never handed out (and moved from) itself.
        DemoSampleSet kept = *set_;
        co_return kept;
    }
    DemoSampleSet set;
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) {
        qCDebug(lcEngagement).noquote() << QStringLiteral("DemoMode.loadSampleSet failed: ") + file.errorString();
    } else {
        // Only plain text, numbers and lists are read here, so Qt's JSON reader is enough.
        const QVariant root = QJsonDocument::fromJson(file.readAll()).toVariant();
        if (root.typeId() == QMetaType::QVariantMap) {
            const QVariantMap map = root.toMap();
            for (const QVariant& item : map.value(QStringLiteral("mcqs")).toList())
                if (item.typeId() == QMetaType::QVariantMap) set.mcqs.append(item);
            set.miniMock = map.value(QStringLiteral("mini_mock")).toMap();
        }
    }
    set_ = set;
    co_return set;
}

QCoro::Task<void> DemoModeService::markDemoCompleted() {
    if (!Preferences::instance().setString(QStringLiteral("demo.completed_at"), Clock::now().toString(Qt::ISODateWithMs)))
        throw std::runtime_error("demo stamp not written");
    co_return;
}

bool DemoModeService::shouldShowDemo(bool isOffline) const {
    const Preferences& p = Preferences::instance();
    return isOffline && !p.contains(QStringLiteral("demo.first_launch_at")) &&
           !p.contains(QStringLiteral("demo.completed_at"));
}

void DemoModeService::stampFirstLaunchIfNeeded() {
    Preferences& p = Preferences::instance();
    if (!p.contains(QStringLiteral("demo.first_launch_at")))
        p.setString(QStringLiteral("demo.first_launch_at"), Clock::now().toString(Qt::ISODateWithMs));
}
