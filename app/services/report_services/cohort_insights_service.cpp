/*
 * Fetches what a paper's cohort did and turns the reply into typed rows, remembered per account
 * and attempt. CohortInsights::fromJson builds the whole through recordsAt, which calls the
 * fromJson of each row type. The readers go through member, so nested lookups can be chained
 * without checking each level.
 */
#include "app/services/report_services/cohort_insights_service.h"

using namespace json_kit;

namespace cohort_insights {
namespace {

const Json& member(const Json& json, const char* key) { return valueAt(asObject(json), key); }

// Works for a type X with a static fromJson; rows keep the order of the array, which matters
// because trap rows are found by position.
template <typename X>
QList<X> recordsAt(const Json& json, const char* key) {
    QList<X> out;
    // A stray element that is not an object still makes a row of defaults.
    for (const Json& e : asArray(member(json, key))) out.append(X::fromJson(e));
    return out;
}

}  // namespace

TrapRow TrapRow::fromJson(const Json& j) {
    TrapRow row;
    row.questionId = textForm(member(j, "question_id"));
    row.correctOption = textForm(member(j, "correct_option"));
    row.yourPickedTrap = member(j, "your_picked_trap") == Json(true);
    row.topTrapOption = textForm(member(j, "top_trap_option"));
    row.topTrapPct = lenientDouble(member(j, "top_trap_pct"));
    row.totalAttempts = lenientInt(member(j, "total_attempts"));
    // The key's share is looked up under the option's own name: with correct_option "B" and shares
    // A 20 and B 55, correctPct becomes 55.
    const Json& keyShare = member(member(j, "pct_by_option"), row.correctOption.toStdString().c_str());
    // Without a key option or a numeric share the value stays unset, which differs from a real 0
    // percent; a share sent as text is not converted.
    if (!row.correctOption.isEmpty() && keyShare.is_number()) row.correctPct = keyShare.get<double>();
    return row;
}

CohortTopicAvg CohortTopicAvg::fromJson(const Json& j) {
    return {textForm(member(j, "topic")), lenientDouble(member(j, "avg_accuracy_pct"))};
}

CohortInsights CohortInsights::fromJson(const Json& j) {
    CohortInsights c;
    c.cohortTotalAttempts = lenientInt(member(j, "cohort_total_attempts"));
    c.trapDistribution = recordsAt<TrapRow>(j, "trap_distribution");
    c.cohortTopicAverages = recordsAt<CohortTopicAvg>(j, "cohort_topic_averages");
    return c;
}

QCoro::Task<std::optional<CohortInsights>> CohortInsightsService::get(QString userExamId) {
    const auto state = state_;
    const ReportServiceClient client = client_;
    const QString account = client.account();
    if (account.isEmpty() || userExamId.isEmpty()) co_return std::nullopt;
    if (auto memo = state->memo.fresh(account, userExamId)) co_return memo;
    auto task = client.read("GET", QStringLiteral("/exam/") + ReportServiceClient::seg(userExamId) + QStringLiteral("/cohort-insights"));
    const std::optional<Json> object = co_await std::move(task);
    if (!object) co_return std::nullopt;
    CohortInsights insights = CohortInsights::fromJson(*object);
    // Any accepted reply is remembered, even one whose lists are empty.
    state->memo.put(account, userExamId, insights);
    co_return insights;
}

}  // namespace cohort_insights
