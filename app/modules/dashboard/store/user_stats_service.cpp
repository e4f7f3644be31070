/*
 * Reads the four study counters from the server and turns the reply's "data" object into a
 * UserStats. Without a token no request is sent; a missing reply, a status other than 200, a body
 * of another shape or an exception gives a default UserStats, so callers cannot tell a failure
 * from empty figures.
 */
#include "app/modules/dashboard/store/user_stats_service.h"

#include <cmath>

#include "app/modules/dashboard/store/dashboard_log.h"

namespace {
namespace user_stats_detail {

// Rounds down: 87.9 becomes 87. A missing key or a value that is no JSON number, such as the
// string "12", counts as 0.
int whole(const Json& data, const char* key) {
    auto it = data.find(key);
    if (it == data.end() || !it->is_number()) return 0;
    return int(std::floor(it->get<double>()));
}

}  // namespace user_stats_detail
}  // namespace

UserStats UserStats::fromJson(const Json& data) {
    using user_stats_detail::whole;
    if (!data.is_object()) return {};
    return {whole(data, "questions_attempted"), whole(data, "accuracy_percent"), whole(data, "current_streak_days"),
            whole(data, "mocks_attempted")};
}

QCoro::Task<UserStats> UserStatsService::fetch() const {
    if (http_.token().isEmpty()) co_return UserStats{};
    try {
        auto call = http_.send(PlatformRequest::get(QStringLiteral("/user/stats")));
        const std::optional<HttpReply> reply = co_await std::move(call);
        if (!reply || reply->statusCode != 200) co_return UserStats{};
        const Json body = json_kit::parse(reply->body);
        if (!body.is_object() || !body.contains("data") || !body["data"].is_object()) co_return UserStats{};
        co_return UserStats::fromJson(body["data"]);
    } catch (const std::exception& e) {
        qCWarning(lcDashboard).noquote() << QStringLiteral("UserStatsService.fetch error: ") + QString::fromUtf8(e.what());
    }
    co_return UserStats{};
}
