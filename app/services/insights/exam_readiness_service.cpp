/*
 * Asks the server how ready a student is for one exam and reads the reply into an overall figure,
 * a list of topics and an optional weakest topic. The service does the checks and the request,
 * then the two fromJson functions build the result, reading fields of the wrong kind leniently
 * where the code tests for them.
 */
#include "app/services/insights/exam_readiness_service.h"

#include "app/services/insights/exam_insight_models.h"
#include "app/services/insights/insight_http.h"

using namespace exam_insights;

namespace {
namespace exam_readiness_detail {

// Exactly "strong", "developing" or "weak"; anything else (another case included) has no data.
ReadinessBucket bucketOf(const Json& j) {
    // The name is matched exactly, so "Strong" ends up as noData just like a number would.
    const Json& v = json_kit::valueAt(j, "bucket");
    if (!v.is_string()) return ReadinessBucket::noData;
    const std::string name = v.get<std::string>();
    if (name == "strong") return ReadinessBucket::strong;
    if (name == "developing") return ReadinessBucket::developing;
    if (name == "weak") return ReadinessBucket::weak;
    return ReadinessBucket::noData;
}

}  // namespace exam_readiness_detail
}  // namespace

TopicReadiness TopicReadiness::fromJson(const Json& j) {
    TopicReadiness t;
    t.topicId = read::text(j, "topic_id");
    t.topicName = read::text(j, "topic_name");
    t.totalAttempted = read::whole(j, "total_attempted");
    t.accuracyPct = read::whole(j, "accuracy_pct");
    const Json& weight = json_kit::valueAt(j, "weight");
    // Whole and fractional numbers both count; a weight sent as text becomes 0.0.
    t.weight = weight.is_number() ? weight.get<double>() : 0.0;
    t.bucket = exam_readiness_detail::bucketOf(j);
    t.isWeakest = read::flag(j, "is_weakest");
    return t;
}

ExamReadiness ExamReadiness::fromJson(const Json& j) {
    ExamReadiness r;
    r.overallPct = read::whole(j, "overall_pct");
    // Only a list counts; entries that are not objects are skipped.
    if (const Json& topics = json_kit::valueAt(j, "topics"); topics.is_array())
        for (const Json& t : topics)
            if (t.is_object()) r.topics.append(TopicReadiness::fromJson(t));
    // Read from its own key, not searched for among the topics by their isWeakest mark. Without an
    // object here the optional stays empty, so test it before use.
    if (const Json& weakest = json_kit::valueAt(j, "weakest_topic"); weakest.is_object()) r.weakestTopic = TopicReadiness::fromJson(weakest);
    r.insufficientData = read::flag(j, "insufficient_data");
    r.totalMcqsAttempted = read::whole(j, "total_mcqs_attempted");
    return r;
}

QCoro::Task<std::optional<ExamReadiness>> ExamReadinessService::fetch(QString token, QString examId) const {
    if (token.isEmpty() || examId.isEmpty()) co_return std::nullopt;
    auto call = fetchSuccessObject(http_, token, QStringLiteral("/student/exam/") + PlatformHttp::seg(examId) + QStringLiteral("/readiness"));
    const std::optional<Json> body = co_await std::move(call);
    if (!body) co_return std::nullopt;
    // A reply with insufficient_data set is still delivered as a result; the flag travels in the
    // model for the caller to act on.
    co_return ExamReadiness::fromJson(*body);
}
