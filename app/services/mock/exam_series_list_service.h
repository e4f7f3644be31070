#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <optional>

#include "app/services/cache/account_http.h"
#include "app/services/cache/account_timed_cache.h"
#include "app/services/mock/series_list_bundle.h"

// The bundle the mock series list draws around its tests, kept 90 s per account and series so
// that reopening the screen costs no request. When a refetch fails, the last good bundle of the
// series is given again, so the screen does not flip between data and nothing.
class APP_EXPORT ExamSeriesListService {
public:
    static constexpr qint64 kLifetimeMs = 90'000;
    static constexpr qint64 kTimeoutMs = 15'000;

    explicit ExamSeriesListService(AccountHttp http = AccountHttp()) : http_(std::move(http)) {}

    QCoro::Task<std::optional<SeriesListBundle>> fetch(QString categoryId, bool force = false);
    void clearAll() { state_->fresh.clear(), state_->lastGood.clear(); }

private:
    struct State {
        AccountTimedCache<SeriesListBundle> fresh{kLifetimeMs};
        // Without a lifetime: what a failed refetch falls back to.
        AccountTimedCache<SeriesListBundle> lastGood{std::numeric_limits<qint64>::max() / 2};
    };
    AccountHttp http_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};
