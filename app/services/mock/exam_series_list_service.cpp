/*
 * Fetches the list bundle of one exam series, answering from the account's cache unless the call
 * is forced. Only a reply with status 200 and a true success flag is decoded and stored; every
 * other outcome gives nothing.
 */
#include "app/services/mock/exam_series_list_service.h"

#include "app/services/mock/mock_log.h"

using namespace json_kit;

QCoro::Task<std::optional<SeriesListBundle>> ExamSeriesListService::fetch(QString categoryId, bool force) {
    if (categoryId.isEmpty()) co_return std::nullopt;
    // The client and the shared state are copied before the first wait, so a running fetch does
    // not depend on the service object. The account is read once, so the bundle is stored under
    // the account that asked even if the sign-in changes meanwhile.
    const AccountHttp http = http_;
    const auto state = state_;
    const QString account = http.account();
    if (account.isEmpty()) {
        qCDebug(lcMock) << "[ExamSeriesList] no token";
        co_return std::nullopt;
    }
    if (!force) {
        if (auto cached = state->fresh.fresh(account, categoryId)) co_return cached;
    }
    try {
        auto task = http.send(
            PlatformRequest::get(QStringLiteral("/exam-series/") + PlatformHttp::seg(categoryId) + QStringLiteral("/list-bundle"), kTimeoutMs));
        const std::optional<HttpReply> reply = co_await std::move(task);
        if (!reply) throw std::runtime_error("timed out");
        qCDebug(lcMock).noquote() << QStringLiteral("[ExamSeriesList] fetch cid=%1 status=%2").arg(categoryId).arg(reply->statusCode);
        if (reply->statusCode == 200) {
            const std::optional<Json> body = AccountHttp::objectOf(*reply);
            if (!body) throw std::runtime_error("reply is not a JSON object");
            // Only a JSON true counts; 1 or "true" does not.
            if (valueAt(*body, "success") == Json(true)) {
                SeriesListBundle bundle = SeriesListBundle::fromJson(*body);
                state->fresh.put(account, categoryId, bundle);
                co_return bundle;
            }
        }
    } catch (const std::exception& e) {
        qCDebug(lcMock).noquote() << "[ExamSeriesList] fetch failed:" << e.what();
    }
    // A failed refetch gives nothing: the series screen shows its own error rather than a bundle
    // that may no longer be true. The stale entry stays stored but is not handed out.
    co_return std::nullopt;
}
