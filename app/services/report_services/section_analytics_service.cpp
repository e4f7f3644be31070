/*
 * Fetches the per-section breakdown of one attempt and turns the reply into plain records. get()
 * looks in the memo first, then reads over the client, decodes and remembers; the fromJson readers
 * build the payload from the outside in, through the small helpers at the top.
 */
#include "app/services/report_services/section_analytics_service.h"

using namespace json_kit;

namespace section_analytics {
namespace {

// Goes through asObject first, so a value that is no object reads like one without the key.
const Json& member(const Json& json, const char* key) { return valueAt(asObject(json), key); }
qint64 intAt(const Json& json, const char* key) { return lenientInt(member(json, key)); }
double realAt(const Json& json, const char* key) { return lenientDouble(member(json, key)); }
QString textAt(const Json& json, const char* key) { return textForm(member(json, key)); }

template <typename X>
QList<X> recordsAt(const Json& json, const char* key) {
    QList<X> out;
    // Elements are not filtered: [{"correct":"7"}, 5] gives two records, one with 7 correct and
    // one of defaults.
    for (const Json& e : asArray(member(json, key))) out.append(X::fromJson(e));
    return out;
}

}  // namespace

SectionTopic SectionTopic::fromJson(const Json& j) {
    return {textAt(j, "topic"), intAt(j, "total"), intAt(j, "correct"), intAt(j, "skipped"), realAt(j, "accuracy_pct")};
}

SectionRow SectionRow::fromJson(const Json& j) {
    // The values are matched to the fields by position alone. Several neighbours are whole
    // numbers, so swapping two of them here or in the struct would still compile.
    return {textAt(j, "section_id"), textAt(j, "section_name"), intAt(j, "total_questions"), intAt(j, "correct"), intAt(j, "wrong"),
            intAt(j, "skipped"), realAt(j, "accuracy_pct"), intAt(j, "time_seconds"), intAt(j, "avg_time_per_q"),
            recordsAt<SectionTopic>(j, "topic_breakdown")};
}

SectionSummary SectionSummary::fromJson(const Json& j) {
    return {textAt(j, "best_section"), realAt(j, "best_accuracy_pct"), textAt(j, "worst_section"), realAt(j, "worst_accuracy_pct"),
            textAt(j, "costliest_section"), intAt(j, "costliest_wrong")};
}

SectionAnalyticsPayload SectionAnalyticsPayload::fromJson(const Json& j) {
    return {recordsAt<SectionRow>(j, "sections"), SectionSummary::fromJson(member(j, "summary"))};
}

QCoro::Task<std::optional<SectionAnalyticsPayload>> SectionAnalyticsService::get(QString userExamId) {
    const auto state = state_;
    const ReportServiceClient client = client_;
    const QString account = client.account();
    if (account.isEmpty() || userExamId.isEmpty()) co_return std::nullopt;
    if (auto memo = state->memo.fresh(account, userExamId)) co_return memo;
    auto task = client.read("GET", QStringLiteral("/exam/") + ReportServiceClient::seg(userExamId) + QStringLiteral("/section-analytics"));
    const std::optional<Json> object = co_await std::move(task);
    if (!object) co_return std::nullopt;
    SectionAnalyticsPayload payload = SectionAnalyticsPayload::fromJson(*object);
    // Filed under the account read before the call, even if another one has signed in meanwhile.
    state->memo.put(account, userExamId, payload);
    co_return payload;
}

}  // namespace section_analytics
