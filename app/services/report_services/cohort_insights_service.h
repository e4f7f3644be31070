#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QList>
#include <QString>
#include <limits>
#include <optional>

#include "app/services/cache/account_timed_cache.h"
#include "app/services/report_services/report_service_client.h"

// What the whole cohort of a paper did: the average accuracy per topic and, per question, the
// wrong option chosen most often (the trap). Readers never fail: a missing or mistyped member
// takes its default.
namespace cohort_insights {

// One question as the cohort answered it. The server sends the rows in question order; the
// questions review takes a question's row by its position (question number − 1).
struct APP_EXPORT TrapRow {
    QString questionId;
    QString correctOption;
    bool yourPickedTrap = false;  // only the boolean true sets it
    QString topTrapOption;
    double topTrapPct = 0.0;  // share of the cohort that picked the trap, in percent
    // The share that picked the key, in percent, when the row's "pct_by_option" holds one for
    // "correct_option": the one figure the solution view shows for the same question.
    std::optional<double> correctPct;
    qint64 totalAttempts = 0;
    static TrapRow fromJson(const Json& json);
};

struct APP_EXPORT CohortTopicAvg {
    QString topic;
    double avgAccuracyPct = 0.0;
    static CohortTopicAvg fromJson(const Json& json);
};

struct APP_EXPORT CohortInsights {
    qint64 cohortTotalAttempts = 0;
    QList<TrapRow> trapDistribution;
    QList<CohortTopicAvg> cohortTopicAverages;
    static CohortInsights fromJson(const Json& json);
};

// The cohort insights of one attempt, remembered per account and attempt until sign-out (the
// cohort of a finished paper changes slowly; a failure is never remembered).
class APP_EXPORT CohortInsightsService {
public:
    explicit CohortInsightsService(ReportServiceClient client = ReportServiceClient()) : client_(std::move(client)) {}

    // The attempt's cohort insights, or nothing when they cannot be had.
    QCoro::Task<std::optional<CohortInsights>> get(QString userExamId);
    void clearAll() { state_->memo.clear(); }

private:
    struct State {
        AccountTimedCache<CohortInsights> memo{std::numeric_limits<qint64>::max() / 2};
    };
    ReportServiceClient client_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace cohort_insights
