#include <QStandardPaths>

#include "app/core/module_registry.h"
#include "app/core/task_starter.h"
#include "app/services/storage/app_database.h"
#include "app/services/storage/app_documents_folder.h"
#include "app/services/storage/app_support_folder.h"
#include "app/services/storage/box_store.h"
#include "app/services/storage/hive_boxes.h"
#include "app/services/storage/secure_token_store.h"

namespace storage_registration {

void registerModule(ModuleRegistry& registry) {
    StartupSteps& s = registry.startup();
    s.initBoxStore = []() -> QCoro::Task<void> {
        BoxStore::instance().setFolder(AppSupportFolder::path());
        co_return;
    };
    // The box key, the shared boxes and the notes database are made ready after the first frame
    // (HiveBoxes.init reads the key first): the splash needs none of them, their users open them
    // on demand anyway, and the credential store is not loaded before the window shows.
    registry.addBackgroundTask(QStringLiteral("HiveBoxes.init + DbHelper.initDatabase"), [] {
        startTask(QStringLiteral("HiveBoxes.init"), [] { return HiveBoxes::init(); });
        startTask(QStringLiteral("DbHelper.initDatabase"), []() -> QCoro::Task<void> {
            AppDatabase::instance().database();
            // Earlier versions wrote lectures and caches loose into the user's Documents folder;
            // they move into the program's own folder once, now that the offline rows can follow.
            AppDocumentsFolder::moveLegacyFiles(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
            co_return;
        });
    });
    registry.addBackgroundTask(QStringLiteral("SecureTokenStore.migrateLegacyTokensIfNeeded"), [] {
        startTask(QStringLiteral("SecureTokenStore.migrateLegacyTokensIfNeeded"),
                  [] { return SecureTokenStore::instance().migrateLegacyTokensIfNeeded(); });
    });
}

}  // namespace storage_registration
