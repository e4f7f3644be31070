/*
 * Turns the server's reply on a mock series into nested records, without computing trends of its
 * own. SeriesAnalyticsPayload::fromJson starts the work and each record type reads its own part,
 * down to single values through the helpers at the top. The series service later asks hasAttempt()
 * whether a remembered payload can still be used.
 */
#include "app/services/report_services/series_analytics_payload.h"

using namespace json_kit;

namespace series_analytics {
namespace {

// Lets a nested reader be handed a missing part: with no "counts" member, SeriesCounts::fromJson
// gets a value without keys and gives all zeros.
const Json& member(const Json& json, const char* key) { return valueAt(asObject(json), key); }
qint64 intAt(const Json& json, const char* key) { return lenientInt(member(json, key)); }
double realAt(const Json& json, const char* key) { return lenientDouble(member(json, key)); }
QString textAt(const Json& json, const char* key) { return textForm(member(json, key)); }

template <typename X>
QList<X> recordsAt(const Json& json, const char* key) {
    // One record per element, in the server's order, which the numbering of the attempts as M1, M2
    // and so on rests on.
    QList<X> out;
    for (const Json& e : asArray(member(json, key))) out.append(X::fromJson(e));
    return out;
}

QList<double> realsAt(const Json& json, const char* key) {
    QList<double> out;
    // An unreadable element becomes 0 and is not dropped, so later values keep their positions:
    // [50, "62.5", null] gives 50, 62.5, 0.
    for (const Json& e : asArray(member(json, key))) out.append(lenientDouble(e));
    return out;
}

QList<qint64> intsAt(const Json& json, const char* key) {
    QList<qint64> out;
    for (const Json& e : asArray(member(json, key))) out.append(lenientInt(e));
    return out;
}

}  // namespace

SeriesMeta SeriesMeta::fromJson(const Json& j) { return {intAt(j, "total_mocks_available"), intAt(j, "mocks_taken")}; }

SeriesCounts SeriesCounts::fromJson(const Json& j) {
    return {intAt(j, "correct"), intAt(j, "wrong"), intAt(j, "skipped"), intAt(j, "guessed"), intAt(j, "total")};
}

SeriesTopicAcc SeriesTopicAcc::fromJson(const Json& j) {
    // A missing accuracy reads as 0, not as the -1 that marks an absent topic.
    return {textAt(j, "topic"), intAt(j, "correct"), intAt(j, "wrong"), intAt(j, "total"), realAt(j, "accuracy_pct")};
}

SeriesAttempt SeriesAttempt::fromJson(const Json& j) {
    // Filled by name, so the order of these lines is free, unlike the brace lists elsewhere in
    // this file, where position decides the field.
    SeriesAttempt a;
    a.examId = textAt(j, "exam_id");
    a.userExamId = textAt(j, "user_exam_id");
    a.examName = textAt(j, "exam_name");
    a.score = intAt(j, "score");
    a.maxScore = intAt(j, "max_score");
    a.accuracyPct = realAt(j, "accuracy_pct");
    a.scorePct = realAt(j, "score_pct");
    a.rank = intAt(j, "rank");
    a.avgTimePerQ = intAt(j, "avg_time_per_q");
    a.counts = SeriesCounts::fromJson(member(j, "counts"));
    a.topicBreakdown = recordsAt<SeriesTopicAcc>(j, "topic_breakdown");
    return a;
}

SeriesTrends SeriesTrends::fromJson(const Json& j) {
    return {realsAt(j, "score_pct_series"),         realsAt(j, "accuracy_pct_series"),
            intsAt(j, "rank_series"),               intsAt(j, "avg_time_series"),
            realAt(j, "improvement_pct_per_mock"),  realAt(j, "projected_next_score_pct"),
            realAt(j, "projected_m10_score_pct")};
}

TopicSeries TopicSeries::fromJson(const Json& j) { return {textAt(j, "topic"), realsAt(j, "series"), realAt(j, "delta_pct")}; }

SeriesTopicTrends SeriesTopicTrends::fromJson(const Json& j) {
    // The server's grouping is kept as sent; delta_pct is not used to check it.
    return {recordsAt<TopicSeries>(j, "improving"), recordsAt<TopicSeries>(j, "stagnant"),
            recordsAt<TopicSeries>(j, "declining")};
}

SectionTrend SectionTrend::fromJson(const Json& j) {
    return {textAt(j, "section_id"), textAt(j, "section_name"), realsAt(j, "series"), realAt(j, "delta_pct"),
            textAt(j, "trend")};
}

CrossMockPattern CrossMockPattern::fromJson(const Json& j) {
    return {textAt(j, "pattern"), intAt(j, "affected_mocks"), realAt(j, "avg_accuracy_pct"), textAt(j, "hint")};
}

SeriesAnalyticsPayload SeriesAnalyticsPayload::fromJson(const Json& j) {
    SeriesAnalyticsPayload p;
    p.series = SeriesMeta::fromJson(member(j, "series"));
    p.attempts = recordsAt<SeriesAttempt>(j, "attempts");
    p.trends = SeriesTrends::fromJson(member(j, "trends"));
    p.topicTrends = SeriesTopicTrends::fromJson(member(j, "topic_trends"));
    p.crossMockPatterns = recordsAt<CrossMockPattern>(j, "cross_mock_patterns");
    p.sectionTrends = recordsAt<SectionTrend>(j, "section_trends");
    return p;
}

// Compares ids exactly. An attempt that came without an id holds an empty text and would match an
// empty argument, so the service tests for that before it calls.
bool SeriesAnalyticsPayload::hasAttempt(const QString& userExamId) const {
    for (const SeriesAttempt& a : attempts)
        if (a.userExamId == userExamId) return true;
    return false;
}

}  // namespace series_analytics
