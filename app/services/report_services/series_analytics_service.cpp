/*
 * Fetches a student's attempts of one series, using the memo unless the attempt on screen is
 * missing from it.
 */
#include "app/services/report_services/series_analytics_service.h"

namespace series_analytics {

QCoro::Task<std::optional<SeriesAnalyticsPayload>> SeriesAnalyticsService::get(QString seriesId, QString currentAttempt) {
    const auto state = state_;
    const ReportServiceClient client = client_;
    const QString account = client.account();
    if (account.isEmpty() || seriesId.isEmpty()) co_return std::nullopt;
    // With M1 and M2 remembered, asking for M2 is served from the memo; asking for a later M3
    // sends a request, whose payload is then stored under the same key.
    if (auto memo = state->memo.fresh(account, seriesId); memo && (currentAttempt.isEmpty() || memo->hasAttempt(currentAttempt)))
        co_return memo;
    auto task = client.read("GET", QStringLiteral("/exam-series/") + ReportServiceClient::seg(seriesId) + QStringLiteral("/my-attempts"));
    const std::optional<Json> object = co_await std::move(task);
    if (!object) co_return std::nullopt;
    SeriesAnalyticsPayload payload = SeriesAnalyticsPayload::fromJson(*object);
    state->memo.put(account, seriesId, payload);
    co_return payload;
}

}  // namespace series_analytics
