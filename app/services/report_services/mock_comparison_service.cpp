/*
 * Gives the server's comparison of two attempts, from the memo when the ordered pair was fetched
 * before and over the client otherwise.
 */
#include "app/services/report_services/mock_comparison_service.h"

namespace mock_comparison {

QCoro::Task<std::optional<Json>> MockComparisonService::compare(QString idA, QString idB) {
    // After the wait only locals are used, never `this`; the shared state keeps the memo alive if
    // the service is destroyed meanwhile.
    const auto state = state_;
    const ReportServiceClient client = client_;
    const QString account = client.account();
    if (account.isEmpty() || idA.isEmpty() || idB.isEmpty()) co_return std::nullopt;
    const QString key = pairKey(idA, idB);
    if (auto memo = state->memo.fresh(account, key)) co_return memo;
    auto task = client.read("GET", QStringLiteral("/exam-series/compare?a=") + ReportServiceClient::q(idA) + QStringLiteral("&b=") +
                                       ReportServiceClient::q(idB));
    const std::optional<Json> object = co_await std::move(task);
    if (!object) co_return std::nullopt;
    state->memo.put(account, key, *object);
    co_return object;
}

}  // namespace mock_comparison
