/*
 * Builds and takes down the surroundings of one end-to-end test. The constructor opens the
 * database in a temporary folder, makes a messenger current, empties the offline queue and starts
 * the sandbox, whose addresses then reach the service roots through two environment variables. The
 * destructor releases the objects and clears both variables.
 */
#include "tests/e2e/sandbox_session.h"

#include "app/api_service/api_service.h"
#include "app/helpers/service_roots.h"
#include "app/models/login_with_phone_model.h"
#include "app/services/storage/app_database.h"
#include "app/services/storage/app_support_folder.h"
#include "app/services/storage/preferences.h"
#include "app/services/storage/secure_token_store.h"
#include "app/services/sync/offline_queue.h"
#include "tests/support/await_task.h"

namespace e2e {

SandboxSession::SandboxSession() {
    dirs_ = std::make_unique<testing_support::TempStorage>();
    AppDatabase::instance().open(dirs_->appSupport() + QStringLiteral("/notes.db"));
    messenger_ = std::make_unique<engine::Messenger>();
    messenger_->makeCurrent();
    OfflineQueue::instance().resetForTesting();
    sandbox_ = std::make_unique<testing_support::SandboxProcess>();
    started_ = sandbox_->start();
    qputenv("PELSKORA_API_ROOT", sandbox_->apiRoot().toString().toUtf8());
    qputenv("PELSKORA_PREDICTION_ROOT", (sandbox_->baseUrl().toString() + QStringLiteral("/predict/")).toUtf8());
    // The roots are read again only after both variables are set; reloading earlier would leave
    // the services on the previous addresses.
    ServiceRoots::reload();
}

SandboxSession::~SandboxSession() {
    sandbox_.reset();
    messenger_.reset();
    dirs_.reset();
    qunsetenv("PELSKORA_API_ROOT");
    qunsetenv("PELSKORA_PREDICTION_ROOT");
    ServiceRoots::reload();
}

bool SandboxSession::signInDemo(const QString& deviceId) {
    ApiService api;
    const LoginWithPhoneModel in =
        testing_support::awaitTask(api.verifyOtpPhone("9876500001", "1234", deviceId, "desk", "Windows"));
    // A missing or empty token counts as a failed sign-in and leaves the stored preference
    // untouched.
    if (!in.token || in.token->isEmpty()) return false;
    Preferences::instance().setString(QStringLiteral("token"), *in.token);
    return true;
}

}  // namespace e2e
