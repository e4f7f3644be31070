/*
 * Fetches curated picks, share codes, challenges and their boards for the signed-in student, and
 * gives each result as an optional value. The public calls build a request and hand it to send,
 * which does nothing without a stored token; the reply is then checked for the status that call
 * expects and its JSON is unpacked. A standard exception from sending or parsing is caught within
 * each call, logged at debug level and becomes an empty optional.
 */
#include "app/api_service/custom_module_social_api.h"

#include <QLoggingCategory>
#include <stdexcept>

Q_LOGGING_CATEGORY(lcModuleSocial, "app.custom_module.social")

namespace {
// A missing "data" object or a null member gives nothing, while a body that cannot be parsed
// throws, which the catch blocks of shareCode and createChallenge absorb.
std::optional<QString> socialApiDataText(const HttpReply& reply, const char* key) {
    const Json body = json_kit::parse(reply.body);
    const Json& data = json_kit::valueAt(body, "data");
    if (!data.is_object()) return std::nullopt;
    const Json& v = json_kit::valueAt(data, key);
    if (v.is_null()) return std::nullopt;
    return json_kit::textForm(v);
}
}  // namespace

QCoro::Task<std::optional<HttpReply>> CustomModuleSocialApi::send(PlatformRequest request) const {
    if (http_.token().isEmpty()) co_return std::nullopt;
    // Set here, after the caller has built the request, so the same limit replaces whatever the
    // request carried.
    request.timeoutMs = kTimeoutMs;
    auto task = http_.send(std::move(request));
    co_return co_await std::move(task);
}

QList<Json> CustomModuleSocialApi::readCurated(const Json& body) {
    const Json* list = &body;
    if (body.is_object()) {
        // Static because `list` may still point at it after this block ends.
        static const Json kEmpty = Json::array();
        const Json& data = json_kit::valueAt(body, "data");
        const Json& items = json_kit::valueAt(body, "items");
        // The first non-null member wins, whatever its type: {"data":null,"items":[{}]} reads
        // "items", but {"data":{},"items":[{}]} picks the "data" object and then throws below. An
        // object with neither member counts as an empty list.
        list = !data.is_null() ? &data : !items.is_null() ? &items : &kEmpty;
    }
    if (!list->is_array()) throw std::runtime_error("curated picks are not a list");
    QList<Json> out;
    for (const Json& e : *list)
        if (e.is_object()) out.append(e);
    return out;
}

QCoro::Task<std::optional<QList<Json>>> CustomModuleSocialApi::curated() const {
    // Tested before send, which would answer nothing for a missing token; signed out has to read
    // as "no picks", not as a failure that keeps the old ones.
    if (http_.token().isEmpty()) co_return QList<Json>();
    try {
        auto task = send(PlatformRequest::get(QStringLiteral("/CustomTest/curated")));
        const std::optional<HttpReply> reply = co_await std::move(task);
        if (!reply) co_return std::nullopt;
        // A refusal is an answer from the server, so it clears the picks, unlike an exception,
        // which ends in the empty optional below.
        if (reply->statusCode != 200) co_return QList<Json>();
        co_return readCurated(json_kit::parse(reply->body));
    } catch (const std::exception& e) {
        qCDebug(lcModuleSocial).noquote() << "curated picks failed:" << e.what();
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> CustomModuleSocialApi::shareCode(QString moduleId, QString shareType) const {
    try {
        auto task = send(PlatformRequest::post(QStringLiteral("/CustomTest/share/") + PlatformHttp::seg(moduleId),
                                               PlatformHttp::encode(Json{{"share_type", shareType.toStdString()}})));
        const std::optional<HttpReply> reply = co_await std::move(task);
        // The empty reply is tested first because `reply` is dereferenced right after it.
        if (!reply || reply->statusCode != 200) co_return std::nullopt;
        co_return socialApiDataText(*reply, "share_code");
    } catch (const std::exception& e) {
        qCDebug(lcModuleSocial).noquote() << "share code failed:" << e.what();
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> CustomModuleSocialApi::createChallenge(QString moduleId, int deadlineHours) const {
    try {
        auto task = send(PlatformRequest::post(QStringLiteral("/challenge"),
                                               PlatformHttp::encode(Json{{"module_id", moduleId.toStdString()}, {"deadline_hours", deadlineHours}})));
        const std::optional<HttpReply> reply = co_await std::move(task);
        // Only 201 counts as a created challenge; a 200 gives nothing here.
        if (!reply || reply->statusCode != 201) co_return std::nullopt;
        co_return socialApiDataText(*reply, "_id");
    } catch (const std::exception& e) {
        qCDebug(lcModuleSocial).noquote() << "challenge failed:" << e.what();
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<Json>> CustomModuleSocialApi::leaderboard(QString challengeId) const {
    try {
        auto task = send(PlatformRequest::get(QStringLiteral("/challenge/") + PlatformHttp::seg(challengeId) + QStringLiteral("/leaderboard")));
        const std::optional<HttpReply> reply = co_await std::move(task);
        if (!reply || reply->statusCode != 200) co_return std::nullopt;
        const Json body = json_kit::parse(reply->body);
        const Json& data = json_kit::valueAt(body, "data");
        if (!data.is_object()) co_return std::nullopt;
        // Copies the object out, since `data` refers to a value that need not outlive this
        // coroutine's locals.
        co_return data;
    } catch (const std::exception& e) {
        qCDebug(lcModuleSocial).noquote() << "challenge board failed:" << e.what();
    }
    co_return std::nullopt;
}
