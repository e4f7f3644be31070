// Account, profile and settings endpoints.
#include "app/helpers/http/api_log_category.h"
#include "app/api_service/api_service.h"
#include "app/helpers/end_points.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/models/notification_list_model.h"
#include "app/models/standard_model.h"
#include "app/models/update_user_profile_model.h"

// Each of the three coroutines awaits its request headers first, then the exchange, and only then
// turns the reply into models, so a failure at any step surfaces as an exception at the caller's
// co_await. The list of standards goes through cachedGet with a lifetime of one day, while
// notifications are requested directly and must come back with a 200. The profile update is handed
// to queuedWrite instead, so it can finish without a server reply.
QCoro::Task<QList<StandardModel>> ApiService::getStanderdList() const {
    auto headersTask = standardHeaders(TokenMode::WhenPresent);
    const HttpHeaders headers = co_await std::move(headersTask);
    auto get = cachedGet(endpointUrl(EndPoints::getStanderdUrl()), headers, kDayMs);
    const Json body = co_await std::move(get);
    if (!body.is_array()) throw ApiDecodingError(QStringLiteral("expected a JSON array"));
    QList<StandardModel> out;
    for (const Json& item : body) out.append(StandardModel::fromJson(item));
    co_return out;
}

QCoro::Task<QList<NotificationListModel>> ApiService::getNotificationList() const {
    auto headersTask = standardHeaders();
    const HttpHeaders headers = co_await std::move(headersTask);
    auto get = resilient_http_shim::get(endpointUrl(EndPoints::notificationList()), headers);
    const HttpReply reply = co_await std::move(get);
    expectStatus(reply, {200}, QStringLiteral("Failed to fetch users"));
    QList<NotificationListModel> out;
    for (const Json& item : decodeArray(reply.body)) out.append(NotificationListModel::fromJson(item));
    co_return out;
}

QCoro::Task<UpdateUserProfileModel> ApiService::updateUserProfile(ProfileUpdate update) const {
    auto headersTask = standardHeaders();
    const HttpHeaders headers = co_await std::move(headersTask);
    // Only the first entry of standardFor is sent: a list of "10" and "11" sends "10", and an
    // empty list sends an empty string, because first() must not be called on an empty list.
    Json body{{"fullname", update.fullname.toStdString()},
              {"date_of_birth", update.dateOfBirth.toStdString()},
              {"preparing_for", update.preparingFor.toStdString()},
              {"standerd_for", update.standardFor.isEmpty() ? std::string() : update.standardFor.first().toStdString()},
              {"stateValue", ""},
              {"current_data", update.currentData.toStdString()},
              {"phone", update.phone.toStdString()},
              {"email", update.email.toStdString()}};
    // An empty id is left out of the body altogether instead of being sent as an empty string.
    if (!update.standardId.isEmpty()) body["standerd_id"] = update.standardId.toStdString();
    if (!update.preparingId.isEmpty()) body["preparing_id"] = update.preparingId.toStdString();

    // The key joins a fixed prefix and the user id, so user 42 gets "profile_update:42" and
    // repeated updates by one user share a key. The write carries the headers built above.
    QueuedWrite write{QStringLiteral("profile_update"), QStringLiteral("profile_update:") + update.userId,
                      QueuedMethod::put, endpointUrl(EndPoints::updateUserDetails(), update.userId), headers, body};
    auto send = queuedWrite(write);
    const std::optional<HttpReply> reply = co_await std::move(send);
    // An empty optional means the write was queued. This branch has to return before *reply is
    // used below; its model has just msg set, to "queued", which is how a caller tells it from a
    // server answer.
    if (!reply) {
        qCDebug(lcApi).noquote() << "[AAP] queued profile update for " + update.userId;
        UpdateUserProfileModel queued;
        queued.msg = QStringLiteral("queued");
        co_return queued;
    }
    // Only a 200 saved the profile: the callers read nothing but the reply's message, so a 500
    // read as a reply would tell the user that a profile the server refused was saved.
    expectStatus(*reply, {200}, QStringLiteral("Failed to fetch users"));
    co_return UpdateUserProfileModel::fromJson(decodeObject(reply->body));
}
