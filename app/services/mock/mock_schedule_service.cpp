/*
 * Sends one request per call for the scheduled mocks and reduces every outcome to a plain result.
 * Without a token each method returns its empty result before sending anything. After that a
 * missing reply, a status other than 200 or a caught exception gives that same result, and only
 * the exceptions are logged.
 */
#include "app/services/mock/mock_schedule_service.h"

#include "app/services/mock/mock_log.h"

using namespace json_kit;

namespace {
// The tail must bring its own leading slash, as in "/register".
QString schedulePath(const QString& scheduleId, const char* tail) {
    return QStringLiteral("/mock/schedule/") + PlatformHttp::seg(scheduleId) + QLatin1String(tail);
}
}  // namespace

QCoro::Task<QList<MockScheduleData>> MockScheduleService::list(int limit) {
    // Copied before the first suspension, so the code after co_await does not touch the service
    // object.
    const AccountHttp http = http_;
    QList<MockScheduleData> out;
    if (http.token().isEmpty()) co_return out;
    try {
        auto task = http.send(PlatformRequest::get(QStringLiteral("/mock/schedule?limit=%1").arg(limit), kTimeoutMs));
        const std::optional<HttpReply> reply = co_await std::move(task);
        if (!reply || reply->statusCode != 200) co_return out;
        const std::optional<Json> body = AccountHttp::objectOf(*reply);
        if (!body) co_return out;
        // The list is declared outside the try, so if reading one entry throws, those read before
        // it are still returned.
        for (const Json& schedule : asArray(valueAt(*body, "schedules")))
            if (schedule.is_object()) out.append(MockScheduleData::fromJson(schedule));
    } catch (const std::exception& e) {
        qCDebug(lcMock).noquote() << "mock schedule list failed:" << e.what();
    }
    co_return out;
}

QCoro::Task<bool> MockScheduleService::registerFor(QString scheduleId) {
    const AccountHttp http = http_;
    if (http.token().isEmpty()) co_return false;
    try {
        // The path alone names the mock; the body is an empty JSON object.
        auto task = http.send(PlatformRequest::post(schedulePath(scheduleId, "/register"), "{}", kTimeoutMs));
        const std::optional<HttpReply> reply = co_await std::move(task);
        if (!reply || reply->statusCode != 200) co_return false;
        // A refusal that arrives with status 200 is still a refusal: telling the student they
        // are registered when the server says otherwise would cost them the mock.
        const std::optional<Json> body = AccountHttp::objectOf(*reply);
        // Only an explicit JSON false refuses. With status 200, {"success": true}, an empty object
        // and a body that is not an object all count as registered.
        co_return !(body && valueAt(*body, "success") == Json(false));
    } catch (const std::exception& e) {
        qCDebug(lcMock).noquote() << "mock schedule registration failed:" << e.what();
    }
    co_return false;
}

// An empty optional means there was no usable reply; an object reply gives a leaderboard even when
// it has no rows.
QCoro::Task<std::optional<MockLeaderboardData>> MockScheduleService::leaderboard(QString scheduleId) {
    const AccountHttp http = http_;
    if (http.token().isEmpty()) co_return std::nullopt;
    try {
        auto task = http.send(PlatformRequest::get(schedulePath(scheduleId, "/leaderboard"), kTimeoutMs));
        const std::optional<HttpReply> reply = co_await std::move(task);
        if (!reply || reply->statusCode != 200) co_return std::nullopt;
        const std::optional<Json> body = AccountHttp::objectOf(*reply);
        if (!body) co_return std::nullopt;
        co_return MockLeaderboardData::fromJson(*body);
    } catch (const std::exception& e) {
        qCDebug(lcMock).noquote() << "mock leaderboard failed:" << e.what();
    }
    co_return std::nullopt;
}
