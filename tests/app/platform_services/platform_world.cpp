/*
 * Points process-wide state (app folder, preferences, token store, clock source) at one test's own
 * objects on construction, and detaches most of it on destruction. Signing in or out only writes
 * or removes two preferences. Because that state is global, two worlds must not overlap.
 */
#include "tests/app/platform_services/platform_world.h"

#include <QUrl>
#include <stdexcept>

#include "app/helpers/service_roots.h"
#include "app/services/storage/app_support_folder.h"
#include "app/services/storage/preferences.h"
#include "app/services/storage/secure_token_store.h"

namespace platform_testing {

// The three callbacks capture this object, so it must outlive every store made from it. They are
// coroutines, so a failure is thrown when the returned task is awaited, not at the call.
SecretStore MemorySecrets::store() {
    return SecretStore{
        [this](QString key) -> QCoro::Task<std::optional<QString>> {
            if (failing) throw std::runtime_error("credential store unavailable");
            co_return values.contains(key) ? std::optional<QString>(values.value(key)) : std::nullopt;
        },
        [this](QString key, QString value) -> QCoro::Task<void> {
            if (failing) throw std::runtime_error("credential store unavailable");
            values.insert(key, value);
            co_return;
        },
        [this](QString key) -> QCoro::Task<void> {
            if (failing) throw std::runtime_error("credential store unavailable");
            values.remove(key);
            co_return;
        }};
}

PlatformWorld::PlatformWorld() : messenger_(std::make_unique<engine::Messenger>()) {
    transport_ = std::make_unique<testing_support::FakeTransport>();
    messenger_->makeCurrent();
    AppSupportFolder::setPath(dirs_.appSupport());
    // The file path derives from the folder set just before, so that order must stay.
    Preferences::instance().open(AppSupportFolder::filePath(QStringLiteral("preferences.json")));
    SecureTokenStore::instance().resetForTesting();
    clock_.setAutoAdvance(true);
    Clock::setSource(&clock_);
}

PlatformWorld::~PlatformWorld() {
    transport_.reset();
    // The clock member dies after this body, so the global pointer to it must be cleared here.
    Clock::setSource(nullptr);
    SecureTokenStore::instance().resetForTesting();
    AppSupportFolder::setPath(QString());
}

void PlatformWorld::signIn(const QString& token, const QString& userId) {
    Preferences::instance().setString(QStringLiteral("user_id"), userId);
    Preferences::instance().setString(QStringLiteral("token"), token);
}

void PlatformWorld::signOut() {
    Preferences::instance().remove(QStringLiteral("user_id"));
    Preferences::instance().remove(QStringLiteral("token"));
}

QString PlatformWorld::path(const QString& apiPath) { return QUrl(ServiceRoots::apiRoot()).path() + apiPath; }

Json PlatformWorld::bodyOf(const HttpRequest& request) {
    if (request.body.isEmpty()) return Json();
    return json_kit::parse(request.body);
}

}  // namespace platform_testing
