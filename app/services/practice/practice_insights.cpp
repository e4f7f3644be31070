/*
 * Turns the server's insight replies into plain value types. Small readers take one key each and
 * decide what a gap in the reply becomes: zero, an unset optional, a fallback text or a skipped
 * list item. The fromJson methods build on them, with lists and maps calling the fromJson of their
 * items. PracticeAiSurfaces::load() runs them inside its try block, so an exception raised while
 * reading gives an empty, uncached model there.
 */
#include "app/services/practice/practice_insights.h"

#include <algorithm>

namespace practice_insights {

using namespace json_kit;

namespace {
namespace insights_detail {

// When integer() gives nothing the result is 0, the same as a real zero; optionalCount keeps the
// two apart.
int count(const Json& j, const char* key) { return int(integer(j, key).value_or(0)); }

std::optional<int> optionalCount(const Json& j, const char* key) {
    const std::optional<qint64> v = integer(j, key);
    return v ? std::optional<int>(int(*v)) : std::nullopt;
}

std::optional<double> optionalNumber(const Json& j, const char* key) {
    const std::optional<Json> v = number(j, key);
    return v ? std::optional<double>(v->get<double>()) : std::nullopt;
}

QString textOr(const Json& j, const char* key, const QString& fallback = {}) {
    return isAbsent(j, key) ? fallback : textForm(valueAt(j, key));
}

std::optional<QString> insightText(const Json& j, const char* key) {
    if (isAbsent(j, key)) return std::nullopt;
    return textForm(valueAt(j, key));
}

// Items that are objects, in order; anything else in the list is skipped.
template <typename X>
QList<X> objectItems(const Json& j, const char* key) {
    QList<X> out;
    for (const Json& item : asArray(valueAt(j, key)))
        if (item.is_object()) out.append(X::fromJson(item));
    return out;
}

// Empty texts are dropped, so the result can be shorter than the server's list and its positions
// need not match.
QStringList texts(const Json& j, const char* key) {
    QStringList out;
    for (const Json& item : asArray(valueAt(j, key))) {
        const QString text = textForm(item);
        if (!text.isEmpty()) out.append(text);
    }
    return out;
}

}  // namespace insights_detail
}  // namespace

using namespace insights_detail;

ExamPrediction ExamPrediction::fromJson(const Json& j) {
    ExamPrediction p;
    // Compared with a JSON true, so 1 or "true" does not count; without it the other fields are
    // not read and keep their defaults.
    if (valueAt(j, "available") != Json(true)) return p;
    p.available = true;
    p.insufficientData = valueAt(j, "insufficient_data") == Json(true);
    p.reason = insightText(j, "reason");
    // A score that is not an object leaves both ends unset instead of failing the whole
    // prediction; rank and cohort are handled the same way.
    if (const Json& score = valueAt(j, "predicted_score"); score.is_object()) {
        p.predictedScoreLow = optionalNumber(score, "low");
        p.predictedScoreHigh = optionalNumber(score, "high");
    }
    if (const Json& rank = valueAt(j, "predicted_rank"); rank.is_object()) {
        p.predictedRankLow = optionalCount(rank, "low");
        p.predictedRankHigh = optionalCount(rank, "high");
    }
    p.readinessPct = optionalCount(j, "readiness_pct");
    p.basePct = optionalCount(j, "base_pct");
    if (const Json& cohort = valueAt(j, "cohort"); cohort.is_object()) {
        p.cohortMaxScore = optionalNumber(cohort, "max_score");
        p.cohortAvgScore = optionalNumber(cohort, "avg_score");
        p.cohortTopScore = optionalNumber(cohort, "top_score");
        p.cohortTop10Threshold = optionalNumber(cohort, "top10_threshold");
        p.cohortTotalAttempters = optionalCount(cohort, "total_attempters");
    }
    return p;
}

RelatedModule RelatedModule::fromJson(const Json& j) {
    (void)integer(j, "shared_topic_count");
    // Filled by position: the values must follow the order in which the struct declares its
    // fields, and two counts swapped by mistake would still compile. The other brace-built models
    // here depend on this too.
    return RelatedModule{textOr(j, "exam_id"), textOr(j, "exam_name"), texts(j, "shared_topics"), count(j, "total_questions"),
                         count(j, "answered_count"), optionalCount(j, "accuracy")};
}

RelatedModulesResult RelatedModulesResult::fromJson(const Json& j) { return {objectItems<RelatedModule>(j, "modules")}; }

TestGap TestGap::fromJson(const Json& j) {
    return TestGap{optionalCount(j, "practice_accuracy"), count(j, "practice_answered"), optionalCount(j, "test_accuracy_avg"),
                   count(j, "test_attempts_count"), count(j, "test_answered"), optionalCount(j, "gap"), insightText(j, "signal")};
}

// Positive when wrong answers took longer: 95 s wrong and 60 s correct give 35, while 40 and 60
// give -20. The subtraction is done in 64 bits since two ints far apart could overflow, and the
// clamp to an hour either way makes the result fit an int again.
int TimePattern::gapSeconds() const {
    const qint64 gap = qint64(wrongAvgSeconds) - qint64(correctAvgSeconds);
    return int(std::clamp<qint64>(gap, -3600, 3600));
}

TimePattern TimePattern::fromJson(const Json& j) {
    return TimePattern{count(j, "sample_size"), count(j, "avg_seconds"), count(j, "correct_avg_seconds"),
                       count(j, "wrong_avg_seconds"), optionalCount(j, "fast_correct_pct")};
}

DifficultyBucket DifficultyBucket::fromJson(const Json& j) {
    return DifficultyBucket{textOr(j, "label"), count(j, "total"), count(j, "correct"), optionalCount(j, "accuracy")};
}

// False for an empty list and also when every bucket has a total of 0.
bool DifficultyBreakdown::hasAnyData() const {
    return std::any_of(buckets.begin(), buckets.end(), [](const DifficultyBucket& b) { return b.total > 0; });
}

DifficultyBreakdown DifficultyBreakdown::fromJson(const Json& j) { return {objectItems<DifficultyBucket>(j, "buckets")}; }

WeakConceptCluster WeakConceptCluster::fromJson(const Json& j) {
    (void)texts(j, "question_ids");
    return WeakConceptCluster{textOr(j, "concept"), count(j, "wrong_count"), textOr(j, "confusion"), textOr(j, "study_focus")};
}

WeakConceptsResult WeakConceptsResult::fromJson(const Json& j) {
    return WeakConceptsResult{objectItems<WeakConceptCluster>(j, "clusters"), count(j, "total_wrong"), textOr(j, "generated_by")};
}

PracticeRecommendation PracticeRecommendation::fromJson(const Json& j) {
    // Only the tone gets a non-empty fallback; the other texts are empty when absent.
    return PracticeRecommendation{textOr(j, "tone", QStringLiteral("info")), textOr(j, "headline"), textOr(j, "body"),
                                  textOr(j, "action_key"), textOr(j, "action_label")};
}

TopicAccuracy TopicAccuracy::fromJson(const Json& j) {
    return TopicAccuracy{count(j, "answered"), count(j, "correct"), count(j, "wrong"), optionalCount(j, "accuracy"),
                         count(j, "error_book")};
}

TopicAccuracyMap TopicAccuracyMap::fromJson(const Json& j) {
    TopicAccuracyMap map;
    const Json& topics = valueAt(j, "topics");
    if (!topics.is_object()) return map;
    // The reply's own key for a topic becomes the map key; an entry that is not an object is left
    // out without losing the others.
    for (auto it = topics.begin(); it != topics.end(); ++it)
        if (it.value().is_object()) map.topics.insert(toQString(it.key()), TopicAccuracy::fromJson(it.value()));
    return map;
}

}  // namespace practice_insights
