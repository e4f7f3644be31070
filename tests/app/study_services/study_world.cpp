/*
 * Sets up and takes down the process-wide state the study services read: the support folder,
 * preferences, token store and clock source. The constructor installs test values and signs in,
 * and the destructor undoes the overrides. These are shared, so two worlds must not be alive at
 * once.
 */
#include "tests/app/study_services/study_world.h"

#include <QUrl>

#include "app/helpers/http/request_deduplicator.h"
#include "app/helpers/service_roots.h"
#include "app/services/storage/app_support_folder.h"
#include "app/services/storage/preferences.h"
#include "app/services/storage/secure_token_store.h"

namespace study_testing {

// The folder is set before the preferences path is built from it, and preferences are open before
// signIn() writes to them.
StudyWorld::StudyWorld() {
    transport_ = std::make_unique<testing_support::FakeTransport>();
    AppSupportFolder::setPath(dirs_.appSupport());
    Preferences::instance().open(AppSupportFolder::filePath(QStringLiteral("preferences.json")));
    SecureTokenStore::instance().resetForTesting();
    // Retry pauses and delayed answers run at once, in due order.
    clock_.setAutoAdvance(true);
    Clock::setSource(&clock_);
    signIn();
}

// The clock source points at a member, so it is cleared before that member dies.
StudyWorld::~StudyWorld() {
    transport_.reset();
    Clock::setSource(nullptr);
    SecureTokenStore::instance().resetForTesting();
    AppSupportFolder::setPath(QString());
}

// Afterwards transport_ is null, so net() and sent() must not be called.
void StudyWorld::useRealNetwork() {
    transport_.reset();
    Clock::setSource(nullptr);
}

void StudyWorld::signIn(const QString& token) { Preferences::instance().setString(QStringLiteral("token"), token); }

void StudyWorld::signOut() { Preferences::instance().remove(QStringLiteral("token")); }

// Keeps just the path part of the root: a root ending in "/api" turns "/x" into "/api/x".
QString StudyWorld::path(const QString& apiPath) { return QUrl(ServiceRoots::apiRoot()).path() + apiPath; }

int StudyWorld::sent(const QByteArray& method, const QString& apiPath) const { return transport_->count(method, path(apiPath)); }

testing_support::FakeTransport::Answer StudyWorld::ok(const Json& body) {
    return testing_support::FakeTransport::Answer::json(200, QByteArray::fromStdString(body.dump()));
}

}  // namespace study_testing
