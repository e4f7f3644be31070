#pragma once
#include <QUrl>

#include "app/helpers/clock.h"
#include "app/helpers/service_roots.h"
#include "app/services/storage/app_database.h"
#include "app/services/storage/app_support_folder.h"
#include "app/services/storage/preferences.h"
#include "app/services/storage/secure_token_store.h"
#include "app/widgets/kit_sheet_services.h"
#include "engine/messenger.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_app_dirs.h"

namespace kit_sheets_testing {

inline QString apiPath(const QString& p) { return QUrl(ServiceRoots::apiRoot()).path() + p; }

// A signed-in world for the sheets that talk to the server: a fake transport, a virtual clock
// that skips retry pauses, and the default store hooks (online).
struct SheetWorld {
    testing_support::TempAppDirs dirs;
    engine::Messenger messenger;
    VirtualClock clock;
    testing_support::FakeTransport net;
    SheetWorld() {
        messenger.makeCurrent();
        AppSupportFolder::setPath(dirs.appSupport());
        Preferences::instance().open(AppSupportFolder::filePath(QStringLiteral("preferences.json")));
        AppDatabase::instance().close();
        SecureTokenStore::instance().resetForTesting();
        clock.setAutoAdvance(true);
        Clock::setSource(&clock);
        Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("u1"));
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-1"));
        KitSheetServices::reset();
        KitSheetServices::Hooks online;
        online.isOnline = [] { return true; };
        KitSheetServices::install(online);
    }
    ~SheetWorld() {
        KitSheetServices::reset();
        Clock::setSource(nullptr);
        SecureTokenStore::instance().resetForTesting();
        AppDatabase::instance().close();
        AppSupportFolder::setPath(QString());
    }
    // The JSON body of the n-th request to `path`.
    Json body(const QString& path, int n = 0) const {
        int seen = 0;
        for (const HttpRequest& r : net.requests)
            if (r.url.path() == apiPath(path) && seen++ == n) return Json::parse(r.body.toStdString());
        return Json();
    }
};

}  // namespace kit_sheets_testing
