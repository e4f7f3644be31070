/*
 * Builds the world a storage test runs in and answers the secure-storage channel from a map in
 * memory. The constructor makes the messenger current, installs the fake store on it, points the
 * app-support folder at a temporary directory and then takes the same path as a restart. The box
 * store, database, token store and session are process-wide instances, so the destructor closes or
 * resets them for the next test.
 */
#include "tests/app/storage/storage_fixture.h"

#include "app/services/session/sign_in_session.h"
#include "app/services/storage/app_database.h"
#include "app/services/storage/app_support_folder.h"
#include "app/services/storage/box_store.h"
#include "app/services/storage/hive_boxes.h"
#include "app/services/storage/preferences.h"
#include "app/services/storage/secure_hive.h"
#include "app/services/storage/secure_storage.h"
#include "app/services/storage/secure_token_store.h"
#include "engine/channel_error.h"
#include "tests/support/fake_channels.h"

namespace storage_testing {

void FakeSecureStorage::install(engine::Messenger& messenger) {
    testing_support::setFakeHandler(messenger, SecureStorage::channelName(), [this](const engine::MethodCall& call) -> QVariant {
        const QString key = call.argMap().value(QStringLiteral("key")).toString();
        // Errors are thrown before anything is counted or changed, so a refused call leaves reads,
        // writes and entries as they were.
        if (failing || (call.method == QLatin1String("delete") && failingDeletes.contains(key)))
            throw engine::ChannelError(QStringLiteral("unavailable"), QStringLiteral("credential store unavailable"));
        if (call.method == QLatin1String("read")) {
            ++reads;
            // A missing key answers a null QVariant, while a key stored with an empty string
            // answers that string.
            return entries.contains(key) ? QVariant(entries.value(key)) : QVariant();
        }
        if (call.method == QLatin1String("write")) {
            ++writes;
            entries.insert(key, call.argMap().value(QStringLiteral("value")).toString());
        } else if (call.method == QLatin1String("delete")) {
            entries.remove(key);
        }
        return {};
    });
}

StorageWorld::StorageWorld() : messenger_(std::make_unique<engine::Messenger>()) {
    messenger_->makeCurrent();
    secure_.install(*messenger_);
    // Must come before restartProcess, which looks up preferences.json through this folder.
    AppSupportFolder::setPath(dirs_.appSupport());
    restartProcess();
}

StorageWorld::~StorageWorld() {
    // This body runs before the members are destroyed, so the stores close while dirs_ still
    // exists.
    BoxStore::instance().closeAll();
    AppDatabase::instance().close();
    SecureTokenStore::instance().resetForTesting();
    SignInSession::instance().resetForTesting();
    SecureHive::resetForTesting();
    HiveBoxes::resetForTesting();
    AppSupportFolder::setPath(QString());
}

void StorageWorld::restartProcess() {
    BoxStore::instance().closeAll();
    BoxStore::instance().setFolder(dirs_.appSupport());
    SecureHive::resetForTesting();
    HiveBoxes::resetForTesting();
    SecureTokenStore::instance().resetForTesting();
    Preferences::instance().open(AppSupportFolder::filePath(QStringLiteral("preferences.json")));
    // What the sign-in session kept is read as a new run reads it.
    SignInSession::instance().reloadForTesting();
    AppDatabase::instance().close();
}

}  // namespace storage_testing
