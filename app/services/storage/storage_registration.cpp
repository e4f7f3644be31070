#include <QStandardPaths>

#include "app/core/module_registry.h"
#include "app/core/task_starter.h"
#include "app/services/storage/app_database.h"
#include "app/services/storage/app_documents_folder.h"
#include "app/services/storage/app_support_folder.h"
#include "app/services/storage/box_store.h"
#include "app/services/storage/hive_boxes.h"
#include "app/services/storage/secure_hive.h"
#include "app/services/storage/secure_token_store.h"

namespace storage_registration {

void registerModule(ModuleRegistry& registry) {
    StartupSteps& s = registry.startup();
    s.initBoxStore = []() -> QCoro::Task<void> {
        BoxStore::instance().setFolder(AppSupportFolder::path());
        co_return;
    };
    s.initSecureHive = [] { return SecureHive::init(); };
    s.initHiveBoxes = [] { return HiveBoxes::init(); };
    s.openAppDatabase = []() -> QCoro::Task<void> {
        AppDatabase::instance().database();
        // Earlier versions wrote lectures and caches loose into the user's Documents folder; they
        // move into the program's own folder once, now that the offline rows can follow them.
        AppDocumentsFolder::moveLegacyFiles(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        co_return;
    };
    registry.addBackgroundTask(QStringLiteral("SecureTokenStore.migrateLegacyTokensIfNeeded"), [] {
        startTask(QStringLiteral("SecureTokenStore.migrateLegacyTokensIfNeeded"),
                  [] { return SecureTokenStore::instance().migrateLegacyTokensIfNeeded(); });
    });
}

}  // namespace storage_registration
