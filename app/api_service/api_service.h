#pragma once
#include <QList>
#include <QString>
#include <QUrl>
#include <QUrlQuery>
#include <QCoroTask>
#include <initializer_list>
#include <optional>

#include "app/api_service/api_errors.h"
#include "app/helpers/http/http_message.h"
#include "app/models/json_kit.h"
#include "app/services/sync/offline_queue.h"

struct StandardModel;
struct NotificationListModel;
struct GetNotesSolutionModel;
struct UpdateUserProfileModel;

// The client of the platform's REST API: one asynchronous method per endpoint, grouped by
// feature in api_service_<group>.cpp. It keeps no state; construct one wherever it is needed.
//
// Conventions every endpoint method follows:
//  1. read the sign-in token afresh (from the credential store, never from the preferences file);
//  2. build the URL from the endpoint table; ids from the server or from links are
//     percent-encoded as one path segment;
//  3. headers: "Content-Type: application/json" and "Authorization" with the token as stored
//     (TokenMode says what happens without one);
//  4. send by one of: shim GET/POST/… (capability headers, 30 s, three tries), ResilientHttp
//     write (the caller's headers only), cached GET or forced refresh through the response
//     cache, or a queued write that falls back to the offline queue on a transport failure;
//  5. accept only the method's statuses, else ApiFailure(message); decode the body.
class ApiService {
public:
    // How a method uses the token.
    enum class TokenMode {
        Required,     // fails with MissingTokenError before sending when none is stored
        OrEmpty,      // "Authorization" is the token or an empty text
        WhenPresent,  // "Authorization" only when a non-empty token is stored
        None,         // no "Authorization" (calls made before sign-in)
    };

    ApiService() = default;

    // The stored token, or nothing.
    QCoro::Task<std::optional<QString>> authToken() const;
    // The stored token, or an empty text when none is stored or the store cannot be read.
    QCoro::Task<QString> token() const;
    // {"device_id", "device_name", "platform": "Windows"}; the id stays the same for one
    // installation across starts.
    static Json getDeviceInfo();
    // The installation's device identifier (kept in the preference "device_id_v1").
    static QString deviceId();
    // Writes the reply block (status, headers with secrets masked, request URL, body with secret
    // fields masked) to the developer log.
    static void printApiResponse(const QString& name, const HttpReply& reply);
    // Sends a large annotation body compressed (over 10240 bytes), with the token when stored;
    // no retry, no time-out, no status check.
    QCoro::Task<HttpReply> postJsonCompressed(QString url, Json body) const;

    // --- the conventions, used by the endpoint methods ---------------------------------------
    QCoro::Task<HttpHeaders> standardHeaders(TokenMode mode = TokenMode::Required) const;
    // The endpoint constant, then "/" and the percent-encoded id when one is given, then the query.
    static QUrl endpointUrl(const QString& constant, const std::optional<QString>& id = std::nullopt,
                            const QUrlQuery& query = {});
    // Throws ApiFailure(message) unless the reply's status is one of `accepted`.
    static void expectStatus(const HttpReply& reply, std::initializer_list<int> accepted, const QString& message);
    // The body as JSON; ApiDecodingError when it is not JSON (or not the shape asked for).
    static Json decode(const QByteArray& body);
    static Json decodeObject(const QByteArray& body);
    static Json decodeArray(const QByteArray& body);
    // "response <name> <body>" with secret fields masked.
    static void logResponse(const QString& name, const QByteArray& body);

    // A cached GET with a lifetime (or a forced refresh of it): the decoded body of the cached
    // or fresh reply.
    QCoro::Task<Json> cachedGet(QUrl url, HttpHeaders headers, qint64 ttlMs, bool forceRefresh = false) const;
    QCoro::Task<Json> forcedRefresh(QUrl url, HttpHeaders headers, qint64 ttlMs) const;

    // A write that survives a missing network: sent through ResilientHttp with an idempotency
    // key, a client timestamp and the device id; on a transport failure it goes into the offline
    // queue under its key and nothing is returned (the caller builds its optimistic result).
    struct QueuedWrite {
        QString tag;
        QString idempotencyKey;
        QueuedMethod method = QueuedMethod::post;
        QUrl url;
        HttpHeaders headers;
        std::optional<Json> body;
    };
    QCoro::Task<std::optional<HttpReply>> queuedWrite(QueuedWrite write) const;

    // --- account and settings (api_service_account.cpp) ---------------------------------------
    // GET "/getStanderd", cached 24 h, token when present.
    QCoro::Task<QList<StandardModel>> getStanderdList() const;
    // GET "/getUsernotification" (shim); 200 or 500, else "Failed to fetch users".
    QCoro::Task<QList<NotificationListModel>> getNotificationList() const;
    // The profile fields sent by updateUserProfile.
    struct ProfileUpdate {
        QString userId;
        QString fullname;
        QString dateOfBirth;
        QString preparingFor;
        QStringList standardFor;
        QString currentData;
        QString phone;
        QString email;
        QString preparingId;
        QString standardId;
    };
    // PUT "/updateuser/<user id>" (ResilientHttp); 200 or 500; queued under
    // "profile_update:<user id>" when the network fails, answering {"msg": "queued"}.
    QCoro::Task<UpdateUserProfileModel> updateUserProfile(ProfileUpdate update) const;

    // --- notes (api_service_notes.cpp) -------------------------------------------------------
    // GET "/getNotes/<question id>", cached 7 days; an empty id answers the empty record.
    QCoro::Task<GetNotesSolutionModel> getNotesData(QString questionId) const;

    static constexpr qint64 kHourMs = 3600LL * 1000;
    static constexpr qint64 kDayMs = 24 * kHourMs;
};
