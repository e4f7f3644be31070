/*
 * Gives each coach client test its own surroundings by redirecting process-wide state: the support
 * folder, the preferences, the token store and the clock source. The constructor sets these up and
 * signs in, and the destructor undoes the clock, token store and folder changes. Because that
 * state is shared by the whole process, two worlds alive at once would overwrite each other's
 * setup.
 */
#include "tests/app/coach_services/coach_world.h"

#include <QUrl>

#include "app/helpers/service_roots.h"
#include "app/services/storage/app_support_folder.h"
#include "app/services/storage/preferences.h"
#include "app/services/storage/secure_token_store.h"

namespace coach_testing {

CoachWorld::CoachWorld() {
    transport_ = std::make_unique<testing_support::FakeTransport>();
    // Must come before the preferences are opened, as their file path is resolved from this
    // folder.
    AppSupportFolder::setPath(dirs_.appSupport());
    Preferences::instance().open(AppSupportFolder::filePath(QStringLiteral("preferences.json")));
    SecureTokenStore::instance().resetForTesting();
    clock_.setAutoAdvance(true);
    Clock::setSource(&clock_);
    signIn();
}

CoachWorld::~CoachWorld() {
    transport_.reset();
    // The virtual clock is a member and dies with this object, so the global source must let go of
    // it here.
    Clock::setSource(nullptr);
    SecureTokenStore::instance().resetForTesting();
    AppSupportFolder::setPath(QString());
}

void CoachWorld::useRealNetwork() {
    transport_.reset();
    Clock::setSource(nullptr);
}

void CoachWorld::signIn(const QString& token) { Preferences::instance().setString(QStringLiteral("token"), token); }

void CoachWorld::signOut() { Preferences::instance().remove(QStringLiteral("token")); }

QString CoachWorld::path(const QString& apiPath) { return QUrl(ServiceRoots::apiRoot()).path() + apiPath; }

// After useRealNetwork there is no fake transport, and the count is 0.
int CoachWorld::sent(const QByteArray& method, const QString& apiPath) const { return transport_ ? transport_->count(method, path(apiPath)) : 0; }

Json CoachWorld::lastBody() const {
    if (!transport_ || transport_->requests.isEmpty()) return Json();
    return json_kit::parse(transport_->requests.last().body);
}

testing_support::FakeTransport::Answer CoachWorld::reply(int status, const Json& body) {
    return testing_support::FakeTransport::Answer::json(status, QByteArray::fromStdString(body.dump()));
}

}  // namespace coach_testing
