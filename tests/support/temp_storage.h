#pragma once
#include <QString>

#include "app/services/session/sign_in_session.h"
#include "app/services/storage/app_database.h"
#include "app/services/storage/app_support_folder.h"
#include "app/services/storage/preferences.h"
#include "app/services/storage/secure_token_store.h"
#include "tests/support/temp_app_dirs.h"

namespace testing_support {

// Temporary folders (see TempAppDirs) that the app's storage uses: the app-support folder points
// into them, the preferences file opens there, the database reopens there on first use, and no
// sign-in secret (nor a refused sign-in) is left in memory from an earlier test.
//
// The preferences, the database and the token store are process-wide objects (the services and
// the offline queue hold on to them), so what this sets up is undone when it goes, in the order
// they depend on each other: the secrets are forgotten, the database closes, and the app-support
// folder returns to the platform's before the folders are removed.
class TempStorage : public TempAppDirs {
public:
    TempStorage() {
        AppSupportFolder::setPath(appSupport());
        Preferences::instance().open(AppSupportFolder::filePath(QStringLiteral("preferences.json")));
        AppDatabase::instance().close();
        SecureTokenStore::instance().resetForTesting();
        SignInSession::instance().resetForTesting();
    }
    ~TempStorage() {
        SecureTokenStore::instance().resetForTesting();
        SignInSession::instance().resetForTesting();
        AppDatabase::instance().close();
        AppSupportFolder::setPath(QString());
    }
    TempStorage(const TempStorage&) = delete;
    TempStorage& operator=(const TempStorage&) = delete;
};

}  // namespace testing_support
