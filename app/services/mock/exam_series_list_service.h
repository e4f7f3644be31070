#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <optional>

#include "app/services/cache/account_http.h"
#include "app/services/cache/account_timed_cache.h"
#include "app/services/mock/series_list_bundle.h"

// The bundle the mock series list draws around its tests, kept 90 s per account and series so
// that reopening the screen costs no request. A failed fetch gives nothing and is not cached, so
// the next call tries again at once.
class APP_EXPORT ExamSeriesListService {
public:
    static constexpr qint64 kLifetimeMs = 90'000;
    static constexpr qint64 kTimeoutMs = 15'000;

    explicit ExamSeriesListService(AccountHttp http = AccountHttp()) : http_(std::move(http)) {}

    QCoro::Task<std::optional<SeriesListBundle>> fetch(QString categoryId, bool force = false);
    // Forgets the bundle of `categoryId` for every account: the next fetch asks the server.
    void invalidate(const QString& categoryId) { state_->fresh.remove(categoryId); }
    void clearAll() { state_->fresh.clear(); }

private:
    struct State {
        AccountTimedCache<SeriesListBundle> fresh{kLifetimeMs};
    };
    AccountHttp http_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};
