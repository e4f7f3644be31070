#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QString>
#include <limits>
#include <optional>

#include "app/services/cache/account_timed_cache.h"
#include "app/services/report_services/report_service_client.h"
#include "app/services/report_services/series_analytics_payload.h"

namespace series_analytics {

// The student's attempts of one mock series with the server's trends across them. A good reply
// is remembered per account and series; it is asked for again when the caller's attempt is not
// among the remembered attempts (the student has since finished another mock of the series).
class APP_EXPORT SeriesAnalyticsService {
public:
    explicit SeriesAnalyticsService(ReportServiceClient client = ReportServiceClient()) : client_(std::move(client)) {}

    // The series' payload, or nothing when it cannot be had. `currentAttempt`: the attempt on
    // screen, which a remembered payload must hold to be used (empty: any remembered payload).
    QCoro::Task<std::optional<SeriesAnalyticsPayload>> get(QString seriesId, QString currentAttempt = {});
    void clearAll() { state_->memo.clear(); }

private:
    struct State {
        AccountTimedCache<SeriesAnalyticsPayload> memo{std::numeric_limits<qint64>::max() / 2};
    };
    ReportServiceClient client_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace series_analytics
