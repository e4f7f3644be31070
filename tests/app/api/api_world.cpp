/*
 * Builds and tears down the surroundings of an endpoint test and turns its results into comparable
 * values. The constructor puts a messenger, an empty offline queue and a virtual clock into
 * process-wide places, and the destructor takes the clock and queue state back out, so only one
 * ApiWorld should live at a time.
 */
#include "tests/app/api/api_world.h"

#include <QUrl>

#include "app/api_service/api_errors.h"
#include "app/helpers/http/http_errors.h"
#include "app/helpers/service_roots.h"
#include "app/services/storage/preferences.h"
#include "app/services/storage/secure_token_store.h"

namespace api_testing {

ApiWorld::ApiWorld() : messenger_(std::make_unique<engine::Messenger>()) {
    // No secure-storage handler: reads fail and the token is answered from memory.
    messenger_->makeCurrent();
    // The queue is a singleton that outlives the world, so rows from an earlier test would
    // otherwise show up in queued().
    OfflineQueue::instance().resetForTesting();
    clock_.setAutoAdvance(true);
    Clock::setSource(&clock_);
}

ApiWorld::~ApiWorld() {
    // The clock is a member, so the global pointer to it must be cleared before it is destroyed.
    Clock::setSource(nullptr);
    OfflineQueue::instance().resetForTesting();
}

void ApiWorld::signIn(const QString& token, const QString& userId) {
    Preferences::instance().setString(QStringLiteral("user_id"), userId);
    Preferences::instance().setString(QStringLiteral("token"), token);
}

void ApiWorld::signOut() {
    // The token is held in two places, and both must be cleared. The user id stays.
    SecureTokenStore::instance().resetForTesting();
    Preferences::instance().remove(QStringLiteral("token"));
}

QString ApiWorld::path(const QString& endpointPath) {
    // Prepends the root's own path: with a root path of /api, "/v2/x" becomes "/api/v2/x".
    return QUrl(ServiceRoots::apiRoot()).path() + endpointPath;
}

Json ApiWorld::lastBody() const {
    // Needs at least one recorded request.
    const QByteArray& body = transport_.requests.last().body;
    if (body.isEmpty()) return Json();
    return json_kit::parse(body);
}

QList<OfflineQueueRow> ApiWorld::queued() const {
    QList<OfflineQueueRow> out;
    for (const OfflineQueueRow& row : OfflineQueue::instance().listAll())
        if (row.status == QLatin1String("pending")) out.append(row);
    return out;
}

QStringList keysOf(const Json& object) {
    QStringList out;
    if (!object.is_object()) return out;
    for (auto it = object.begin(); it != object.end(); ++it) out << QString::fromStdString(it.key());
    return out;
}

// The first matching handler wins, so the std::exception one must stay last. Both decoding errors
// share one text.
QString failureText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const ApiFailure& e) {
        return QStringLiteral("ApiFailure: ") + e.message();
    } catch (const MissingTokenError&) {
        return QStringLiteral("MissingToken");
    } catch (const ApiDecodingError&) {
        return QStringLiteral("Decoding");
    } catch (const json_kit::ModelReadError&) {
        return QStringLiteral("Decoding");
    } catch (const TransportFailure&) {
        return QStringLiteral("Transport");
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return QStringLiteral("unknown");
}

}  // namespace api_testing
