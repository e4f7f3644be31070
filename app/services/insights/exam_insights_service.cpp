/*
 * Fetches server-computed exam insights and turns each reply into a typed model. The exam and
 * attempt methods only build a path and hand it to fetchModel, which checks token and id, waits
 * for the reply object and lets deliver choose between model and placeholder. Series progress
 * takes its own route because its reply has no "available" flag. An empty optional means failure,
 * while a placeholder means the server answered without an insight.
 */
#include "app/services/insights/exam_insights_service.h"

#include "app/services/insights/insight_http.h"

using namespace exam_insights;

namespace {
namespace exam_insights_service_detail {

// A reply's model: the placeholder unless "available" is the literal true; nothing when a key
// holds a value of the wrong kind.
template <typename T>
std::optional<T> deliver(const Json& body, T placeholder) {
    // This test comes before parsing, so a reply that is not available yields the placeholder
    // whatever its other keys hold.
    if (!read::flag(body, "available")) return placeholder;
    try {
        return T::fromJson(body);
    } catch (const InsightReplyError&) {
        return std::nullopt;
    }
}

// The id goes through seg as one path segment; the tail is appended as it is, so it must bring its
// own leading slash.
QString examPath(const QString& examId, const char* tail) {
    return QStringLiteral("/student/exam/") + PlatformHttp::seg(examId) + QLatin1String(tail);
}

}  // namespace exam_insights_service_detail
}  // namespace

using namespace exam_insights_service_detail;

// Private and defined here, so the template is instantiated by the methods below. Parameters are
// taken by value because the coroutine outlives the caller's arguments once it waits.
template <typename T>
QCoro::Task<std::optional<T>> ExamInsightsService::fetchModel(QString token, QString id, QString path, T placeholder) const {
    // `path` already contains the id; the id is passed separately just for this check, which stops
    // a request with an empty segment.
    if (token.isEmpty() || id.isEmpty()) co_return std::nullopt;
    auto fetch = fetchSuccessObject(http_, token, path);
    // http_ was handed over before this wait and nothing after it touches the service's members.
    const std::optional<Json> body = co_await std::move(fetch);
    if (!body) co_return std::nullopt;
    co_return deliver(*body, std::move(placeholder));
}

QCoro::Task<std::optional<LeaderboardPreview>> ExamInsightsService::fetchLeaderboardPreview(QString token, QString examId) const {
    return fetchModel(token, examId, examPath(examId, "/leaderboard-preview"), LeaderboardPreview{});
}

QCoro::Task<std::optional<AttemptNarrative>> ExamInsightsService::fetchAttemptNarrative(QString token, QString userExamId) const {
    return fetchModel(token, userExamId, QStringLiteral("/student/attempt/") + PlatformHttp::seg(userExamId) + QStringLiteral("/narrative"),
                      AttemptNarrative{});
}

QCoro::Task<std::optional<ExamPrediction>> ExamInsightsService::fetchPrediction(QString token, QString examId) const {
    // The placeholder comes from unavailable() here, where the other models use a
    // default-constructed value.
    return fetchModel(token, examId, examPath(examId, "/prediction"), ExamPrediction::unavailable());
}

QCoro::Task<std::optional<RankImprovement>> ExamInsightsService::fetchRankImprovement(QString token, QString examId) const {
    return fetchModel(token, examId, examPath(examId, "/rank-improvement"), RankImprovement{});
}

QCoro::Task<std::optional<RetakeRecommendation>> ExamInsightsService::fetchRetakeRecommendation(QString token, QString examId) const {
    return fetchModel(token, examId, examPath(examId, "/retake-recommendation"), RetakeRecommendation{});
}

QCoro::Task<std::optional<ExamStrategy>> ExamInsightsService::fetchStrategy(QString token, QString examId) const {
    return fetchModel(token, examId, examPath(examId, "/strategy"), ExamStrategy{});
}

// Does not go through fetchModel: deliver would take the lack of "available" for an insight that
// is not there and return a placeholder.
QCoro::Task<std::optional<SeriesProgress>> ExamInsightsService::fetchSeriesProgress(QString token, QString seriesId, QString focusExamId) const {
    if (token.isEmpty() || seriesId.isEmpty()) co_return std::nullopt;
    QString path = QStringLiteral("/student/exam-series/") + PlatformHttp::seg(seriesId) + QStringLiteral("/progress");
    // With series "12" and focus "7" the path ends in "/12/progress?focus_exam_id=7"; with no
    // focus the query is left off altogether.
    if (!focusExamId.isEmpty()) path += QStringLiteral("?focus_exam_id=") + PlatformHttp::q(focusExamId);
    auto fetch = fetchSuccessObject(http_, token, path);
    const std::optional<Json> body = co_await std::move(fetch);
    if (!body) co_return std::nullopt;
    try {
        co_return SeriesProgress::fromJson(*body);
    } catch (const InsightReplyError&) {
        co_return std::nullopt;
    }
}
