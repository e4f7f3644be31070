/*
 * Turns the JSON replies about exam results into plain value structs. The helpers in the read
 * namespace hold the rules for numbers, flags, texts, nested objects and lists, and the fromJson
 * methods apply them key by key, with outer structs calling the readers of the inner ones. Odd
 * numbers and flags fall back to defaults, while a wrongly shaped object or list read through
 * these helpers throws and abandons the whole reply. No state is kept between calls.
 */
#include "app/services/insights/exam_insight_models.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace exam_insights {

namespace read {

std::optional<qint64> optionalWhole(const Json& object, const char* key) {
    const Json& v = json_kit::valueAt(object, key);
    // A number whose integer part has no 64-bit form (1e20, an unsigned past the signed range)
    // is read like a value that is not a number: absent. Converting it would wrap, or for a real
    // be undefined, and show the student an invented figure.
    if (v.is_number_unsigned()) {
        // Compared as unsigned, before the cast: 9223372036854775807 still passes, while
        // 9223372036854775808 gives nothing.
        const quint64 u = v.get<quint64>();
        return u <= quint64(INT64_MAX) ? std::optional<qint64>(qint64(u)) : std::nullopt;
    }
    // This test is also true for unsigned values, so the unsigned branch has to come first; here
    // the value is known to fit.
    if (v.is_number_integer()) return v.get<qint64>();
    if (v.is_number_float()) {
        // 2^63 is exact as a double: the range is [-2^63, 2^63); NaN and infinities fail it too.
        constexpr double kLimit = 9223372036854775808.0;
        // Truncation comes before the range test, so 72.9 gives 72 and -2.7 gives -2.
        const double d = std::trunc(v.get<double>());
        return d >= -kLimit && d < kLimit ? std::optional<qint64>(static_cast<qint64>(d)) : std::nullopt;
    }
    return std::nullopt;
}

// A missing number and a real 0 look the same here; fields where that difference matters use
// optionalWhole instead.
qint64 whole(const Json& object, const char* key) { return optionalWhole(object, key).value_or(0); }

bool flag(const Json& object, const char* key) {
    const Json& v = json_kit::valueAt(object, key);
    // The type is tested first because get<bool> throws on a non-boolean. The number 1 and the
    // string "true" therefore both read as false.
    return v.is_boolean() && v.get<bool>();
}

// The fallback stands in only for a missing or null value. A number or other non-string value is
// turned into text, not rejected.
QString text(const Json& object, const char* key, const QString& fallback) {
    const Json& v = json_kit::valueAt(object, key);
    if (v.is_null() || v.is_discarded()) return fallback;
    return json_kit::textForm(v);
}

// Missing and null give an empty object so that callers can read nested keys without a check and
// get the defaults. The result is a copy, independent of the reply it came from.
Json object(const Json& object, const char* key) {
    const Json& v = json_kit::valueAt(object, key);
    if (v.is_null() || v.is_discarded()) return Json::object();
    if (!v.is_object()) throw InsightReplyError(std::string("not an object: ") + key);
    return v;
}

QList<Json> objects(const Json& object, const char* key) {
    const Json& v = json_kit::valueAt(object, key);
    if (v.is_null() || v.is_discarded()) return {};
    if (!v.is_array()) throw InsightReplyError(std::string("not a list: ") + key);
    QList<Json> out;
    // Order is kept and other elements are dropped without an error: [1, {"rank": 2}, null] yields
    // one object.
    for (const Json& e : v)
        if (e.is_object()) out.append(e);
    return out;
}

}  // namespace read

// Braces fill the fields by position, so the arguments must follow the declaration order in the
// header. The three numbers share a type, and swapping two of them would still compile.
TopRankRow TopRankRow::fromJson(const Json& j) {
    return TopRankRow{read::whole(j, "rank"), read::whole(j, "score"), read::whole(j, "max_score"), read::text(j, "name")};
}

LeaderboardPreview LeaderboardPreview::fromJson(const Json& j) {
    LeaderboardPreview p;
    p.available = read::flag(j, "available");
    p.totalAttempters = read::whole(j, "total_attempters");
    p.totalAttempts = read::whole(j, "total_attempts");
    p.avgScore = read::whole(j, "avg_score");
    p.medianScore = read::whole(j, "median_score");
    p.topScore = read::whole(j, "top_score");
    p.top10Threshold = read::whole(j, "top10_threshold");
    p.maxScore = read::whole(j, "max_score");
    // Every object row is kept, so the list can hold fewer or more than three entries.
    for (const Json& row : read::objects(j, "top3")) p.top3.append(TopRankRow::fromJson(row));
    // Best and rank stay optional so that a student without a result is not shown a score or rank
    // of 0.
    p.yourBest = read::optionalWhole(j, "your_best");
    p.yourRank = read::optionalWhole(j, "your_rank");
    return p;
}

namespace {
namespace exam_insight_models_detail {

// Follows the same rule as read::text but keeps absence visible instead of replacing it with a
// fallback text.
std::optional<QString> optionalText(const Json& j, const char* key) {
    const Json& v = json_kit::valueAt(j, key);
    if (v.is_null() || v.is_discarded()) return std::nullopt;
    return json_kit::textForm(v);
}

// The name inside a summary's exam object; empty when the value is no object (laxer than the
// object rule).
QString examName(const Json& j, const char* key) {
    const Json& v = json_kit::valueAt(j, key);
    return v.is_object() ? read::text(v, "exam_name") : QString();
}

}  // namespace exam_insight_models_detail
}  // namespace

using namespace exam_insight_models_detail;

AttemptNarrativeFacts AttemptNarrativeFacts::fromJson(const Json& j) {
    // Positional again: score, accuracy, rank, cohort size, as declared.
    return {read::whole(j, "score"), read::whole(j, "accuracy_pct"), read::whole(j, "rank"), read::whole(j, "cohort_size")};
}

AttemptNarrative AttemptNarrative::fromJson(const Json& j) {
    AttemptNarrative n;
    n.available = read::flag(j, "available");
    n.cached = read::flag(j, "cached");
    n.narrativeText = read::text(j, "narrative_text");
    // Tested by hand and not through read::object: a list or string under "facts" leaves the field
    // empty and the narrative text still arrives, where read::object would throw. An empty object
    // does count as facts, with every figure 0.
    if (const Json& facts = json_kit::valueAt(j, "facts"); facts.is_object()) n.facts = AttemptNarrativeFacts::fromJson(facts);
    n.reason = optionalText(j, "reason");
    return n;
}

CohortSummary CohortSummary::fromJson(const Json& j) {
    // Seven numbers of one type filled by position; the order here must match the single
    // declaration line of CohortSummary, which differs from the order in LeaderboardPreview.
    return {read::whole(j, "max_score"),       read::whole(j, "avg_score"),        read::whole(j, "median_score"),
            read::whole(j, "top_score"),       read::whole(j, "top10_threshold"),  read::whole(j, "total_attempters"),
            read::whole(j, "cohort_avg_pct")};
}

ExamPrediction ExamPrediction::fromJson(const Json& j) {
    ExamPrediction p;
    p.available = read::flag(j, "available");
    p.insufficientData = read::flag(j, "insufficient_data");
    // Without "predicted_score" both ends of the range become 0; a value of another type, such as
    // a plain number, throws and no prediction is returned. The rank range and the cohort below
    // behave alike.
    const Json score = read::object(j, "predicted_score");
    p.predictedScoreLow = read::whole(score, "low");
    p.predictedScoreHigh = read::whole(score, "high");
    const Json rank = read::object(j, "predicted_rank");
    p.predictedRankLow = read::whole(rank, "low");
    p.predictedRankHigh = read::whole(rank, "high");
    p.basePct = read::whole(j, "base_pct");
    p.readinessPct = read::whole(j, "readiness_pct");
    p.cohort = CohortSummary::fromJson(read::object(j, "cohort"));
    return p;
}

// Only insufficientData is set; available stays false and the figures stay 0, so callers get a
// complete value to work with.
ExamPrediction ExamPrediction::unavailable() {
    ExamPrediction p;
    p.insufficientData = true;
    return p;
}

RankImprovementTopic RankImprovementTopic::fromJson(const Json& j) {
    // Filled by position, in the order of the header: name, current, target, weight, marks.
    return {read::text(j, "topic_name"), read::whole(j, "current_pct"), read::whole(j, "target_pct"), read::whole(j, "weight_pct"),
            read::whole(j, "marks_to_gain")};
}

RankImprovement RankImprovement::fromJson(const Json& j) {
    RankImprovement r;
    r.available = read::flag(j, "available");
    r.alreadyAtTop = read::flag(j, "already_at_top");
    r.currentBest = read::whole(j, "current_best");
    // Absent when the reply gives no rank, whereas the target's rank below falls back to 0.
    r.currentRank = read::optionalWhole(j, "current_rank");
    r.maxScore = read::whole(j, "max_score");
    // A reply without a target still reads in full: rank, score needed and gap are 0 and the label
    // is empty.
    const Json target = read::object(j, "target");
    r.targetRank = read::whole(target, "rank");
    r.targetLabel = read::text(target, "label");
    r.targetScoreNeeded = read::whole(target, "score_needed");
    r.targetMarksGap = read::whole(target, "marks_gap");
    // Topics stay in the order the reply lists them; nothing is sorted or summed here.
    for (const Json& topic : read::objects(j, "plan")) r.plan.append(RankImprovementTopic::fromJson(topic));
    r.planCoversGap = read::flag(j, "plan_covers_gap");
    r.effortMinutes = read::whole(j, "effort_minutes");
    r.cohortSize = read::whole(j, "cohort_size");
    return r;
}

RetakeRecommendation RetakeRecommendation::fromJson(const Json& j) {
    RetakeRecommendation r;
    r.available = read::flag(j, "available");
    // Equals the field's default in the header, so a missing or null recommendation and a
    // default-built struct say the same. Unknown words are passed on unchanged.
    r.recommendation = read::text(j, "recommendation", QStringLiteral("unclear"));
    r.reason = read::text(j, "reason");
    r.hint = optionalText(j, "hint");
    const Json last = read::object(j, "last_attempt");
    r.lastAttemptDaysAgo = read::whole(last, "days_ago");
    r.lastAttemptAccuracyPct = read::whole(last, "accuracy_pct");
    r.lastAttemptMaxScore = read::whole(last, "max_score");
    r.currentReadinessPct = read::whole(j, "current_readiness_pct");
    // Taken from the reply, not computed from the readings above. It may be negative, and a
    // fraction is cut toward zero: -3.8 becomes -3.
    r.readinessDeltaPp = read::whole(j, "readiness_delta_pp");
    // The activity counts are flattened out of their nested object; when it is missing they are
    // all 0, which looks the same as no activity.
    const Json since = read::object(j, "since_last_attempt");
    r.mcqsAttemptedInTopics = read::whole(since, "mcqs_attempted_in_topics");
    r.mcqsCorrectInTopics = read::whole(since, "mcqs_correct_in_topics");
    r.errorBookGraduated = read::whole(since, "error_book_graduated");
    r.errorBookActiveRemaining = read::whole(since, "error_book_active_remaining");
    const Json predicted = read::object(j, "predicted_retake_score");
    r.predictedRetakeScoreLow = read::whole(predicted, "low");
    r.predictedRetakeScoreHigh = read::whole(predicted, "high");
    return r;
}

ExamStrategy ExamStrategy::fromJson(const Json& j) {
    // Positional as well; the two flags come first, and swapping them would go unnoticed by the
    // compiler.
    return {read::flag(j, "available"), read::flag(j, "cached"), read::text(j, "strategy_text"), read::whole(j, "readiness_pct"),
            optionalText(j, "reason")};
}

SeriesExamRow SeriesExamRow::fromJson(const Json& j) {
    SeriesExamRow r;
    r.examId = read::text(j, "exam_id");
    r.examName = read::text(j, "exam_name");
    r.seriesOrder = read::whole(j, "series_order");
    r.maxScore = read::whole(j, "max_score");
    // SeriesExamRow::attempted() rests on this being present, so a best score of 0 still counts as
    // attempted, while a missing, null or non-numeric one does not.
    r.bestScore = read::optionalWhole(j, "best_score");
    r.bestRank = read::optionalWhole(j, "best_rank");
    r.isFocus = read::flag(j, "is_focus");
    r.pct = read::optionalWhole(j, "pct");
    return r;
}

SeriesProgressSummary SeriesProgressSummary::fromJson(const Json& j) {
    SeriesProgressSummary s;
    // The counts come from the summary itself and are not compared with the exam rows, so the two
    // may disagree.
    s.attemptedCount = read::whole(j, "attempted_count");
    s.totalCount = read::whole(j, "total_count");
    s.avgPct = read::whole(j, "avg_pct");
    // Only the name is kept from each exam object; a null or any other non-object gives an empty
    // name and does not throw.
    s.bestExamName = examName(j, "best_exam");
    s.weakestExamName = examName(j, "weakest_exam");
    s.trend = read::text(j, "trend", QStringLiteral("flat"));
    return s;
}

QString seriesProgressModeText(SeriesProgressMode mode) {
    // Every mode other than full is written as compact, so a new enum value needs its own case
    // here.
    return QStringLiteral("SeriesProgressMode.") + (mode == SeriesProgressMode::full ? QStringLiteral("full") : QStringLiteral("compact"));
}

SeriesProgress SeriesProgress::fromJson(const Json& j) {
    SeriesProgress p;
    for (const Json& row : read::objects(j, "exams")) p.exams.append(SeriesExamRow::fromJson(row));
    // A reply without a summary still gets one, with counts of 0, empty names and the trend
    // "flat".
    p.summary = SeriesProgressSummary::fromJson(read::object(j, "summary"));
    return p;
}

}  // namespace exam_insights
