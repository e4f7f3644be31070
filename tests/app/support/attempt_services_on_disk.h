#pragma once
#include <QObject>
#include <QString>

#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/services/platform/exam_mode_service.h"
#include "app/services/storage/app_database.h"
#include "app/services/storage/box_store.h"
#include "app/services/storage/preferences.h"

namespace testing_support {

// The attempt engine as the program builds it, over a test's own folder: its sessions kept in
// that folder's boxes and database (`database`, a file name in it), the exam mode's wake lock a
// no-op. What an earlier test left open (the database, the boxes) is closed first, so a session
// of one test never shows in the next. The services are bootstrapped and owned by `owner`.
inline AttemptEngineServices* attemptServicesOnDisk(const QString& folder, QObject* owner,
                                                    const QString& database = QStringLiteral("notes.db")) {
    AppDatabase::instance().close();
    BoxStore::instance().closeAll();
    BoxStore::instance().setFolder(folder);
    ExamModeService::instance().setWakeLock([](bool) -> QCoro::Task<void> { co_return; });
    AttemptEngineDependencies d;
    d.preferences = &Preferences::instance();
    d.boxes = &BoxStore::instance();
    d.examMode = &ExamModeService::instance();
    d.databasePath = [path = folder + QLatin1Char('/') + database] { return path; };
    d.deviceName = [] { return QStringLiteral("Test desk"); };
    auto* services = new AttemptEngineServices(d, owner);
    services->sessions().bootstrap();
    return services;
}

}  // namespace testing_support
