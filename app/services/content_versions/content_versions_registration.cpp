#include <QCoreApplication>

#include "app/core/module_registry.h"
#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/services/content_versions/content_versions_service.h"

namespace content_versions_registration {

namespace {

// Two seconds after the bootstrap started: the content-version check, which logs every module
// the server has moved on. Its errors end it silently.
QCoro::Task<void> checkContentVersions() {
    try {
        auto check = ContentVersionsService::instance().logDeltas();
        co_await std::move(check);
    } catch (...) {
    }
}

void scheduleContentVersionCheck() {
    constexpr qint64 kDelayMs = 2000;
    Clock::singleShot(kDelayMs, QCoreApplication::instance(),
                      [] { startTask(QStringLiteral("ContentVersionsService.logDeltas"), &checkContentVersions); });
}

}  // namespace

void registerModule(ModuleRegistry& registry) {
    registry.addBackgroundTask(QStringLiteral("content-version check after 2 s"), &scheduleContentVersionCheck);
}

}  // namespace content_versions_registration
