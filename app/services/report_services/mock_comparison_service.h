#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QString>
#include <limits>
#include <optional>

#include "app/services/cache/account_timed_cache.h"
#include "app/services/report_services/report_service_client.h"

namespace mock_comparison {

// Two finished attempts of one series side by side, as the server works it out ("a", "b",
// "deltas", "topic_deltas"). A good reply is remembered per account and ordered pair (A then B
// is not B then A) until sign-out; a failure is never remembered.
class APP_EXPORT MockComparisonService {
public:
    explicit MockComparisonService(ReportServiceClient client = ReportServiceClient()) : client_(std::move(client)) {}

    // The comparison object, or nothing when it cannot be had.
    QCoro::Task<std::optional<Json>> compare(QString idA, QString idB);
    void clearAll() { state_->memo.clear(); }

    static QString pairKey(const QString& idA, const QString& idB) { return idA + QStringLiteral("::") + idB; }

private:
    struct State {
        AccountTimedCache<Json> memo{std::numeric_limits<qint64>::max() / 2};
    };
    ReportServiceClient client_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace mock_comparison
