/*
 * Decodes the mock home bundle and the drill, what-if and AI summary replies. The small home
 * readers at the top set the common rules: an absent value takes a fallback, a wrong container
 * type throws ModelReadError, and list items that should be objects but are not get skipped.
 * MockExamHomeBundle::fromJson assembles the cards from these readers; nothing here catches a
 * throw, so one badly typed card refuses the whole bundle.
 */
#include "app/services/mock/mock_exam_home.h"

using namespace json_kit;

namespace {
namespace mock_home_detail {

QString homeText(const Json& j, const char* key, const QString& fallback = {}) {
    return isAbsent(j, key) ? fallback : textForm(valueAt(j, key));
}
qint64 homeInt(const Json& j, const char* key, qint64 fallback = 0) { return integer(j, key).value_or(fallback); }
double homeReal(const Json& j, const char* key, double fallback = 0) { return real(j, key).value_or(fallback); }
// A missing or null list is accepted, while a text or an object in its place throws. The result is
// a reference, so the JSON must outlive its use.
const Json& homeList(const Json& j, const char* key) {
    const Json& v = valueAt(j, key);
    if (!v.is_null() && !v.is_array()) throw ModelReadError(key, "array", kindName(v));
    return asArray(v);
}
// A list of an object, the number 5 and another object gives two entries. An object with a badly
// typed field is not skipped: its fromJson throws.
template <typename X>
QList<X> homeItems(const Json& j, const char* key) {
    QList<X> out;
    for (const Json& item : homeList(j, key))
        if (item.is_object()) out.append(X::fromJson(item));
    return out;
}
// Unlike homeItems, this drops no element, so positions stay the same as in the reply.
QStringList homeTexts(const Json& j, const char* key) {
    QStringList out;
    for (const Json& item : homeList(j, key)) out.append(textForm(item));
    return out;
}
// Null or missing gives nothing, but an empty object gives a part filled with its defaults.
template <typename X>
std::optional<X> homePart(const Json& j, const char* key) {
    const Json& v = valueAt(j, key);
    if (v.is_null()) return std::nullopt;
    if (!v.is_object()) throw ModelReadError(key, "object", kindName(v));
    return X::fromJson(v);
}

}  // namespace mock_home_detail
}  // namespace

using namespace mock_home_detail;

// The two counts fall to 0; average, rank, candidates and trend stay empty when unknown, so they
// cannot be mistaken for a real 0.
MockExamPerformance MockExamPerformance::fromJson(const Json& j) {
    return {homeInt(j, "exams_taken"), homeInt(j, "exams_total"), real(j, "avg_percent"), integer(j, "best_rank"),
            integer(j, "total_candidates"), real(j, "trend_pct")};
}

MockExamRecommendation MockExamRecommendation::fromJson(const Json& j) {
    // These keys are read strictly: a wrong type here refuses the bundle. Absent ones take
    // defaults, such as 1 section and 30 minutes.
    MockExamRecommendation r{homeText(j, "exam_paper_id"), homeText(j, "title"), homeInt(j, "question_count"), homeInt(j, "section_count", 1),
                             homeInt(j, "est_minutes", 30), homeText(j, "why")};
    // Extras beyond the card's own keys: a stray type there drops the value, not the bundle.
    r.remainingAttempts = lenientInteger(j, "remaining_attempts");
    r.categoryId = lenientText(j, "category_id").value_or(QString());
    r.timeDuration = lenientText(j, "time_duration").value_or(QString());
    // Only a JSON true marks a section; anything else reads as false without throwing.
    r.isSection = valueAt(j, "is_section") == Json(true);
    r.opensAt = lenientText(j, "opens_at").value_or(QString());
    return r;
}

MockExamTrajectory MockExamTrajectory::fromJson(const Json& j) {
    MockExamTrajectory t;
    for (const Json& point : homeList(j, "points")) {
        // A list of 61, null and 70 throws instead of becoming two points, which would shift the
        // later ones along the line.
        if (!point.is_number()) throw ModelReadError("points", "number element", kindName(point));
        t.points.append(point.get<double>());
    }
    t.targetPct = homeReal(j, "target_pct", 80);
    t.targetLabel = homeText(j, "target_label");
    t.deltaToTarget = real(j, "delta_to_target");
    return t;
}

MockExamUpcoming MockExamUpcoming::fromJson(const Json& j) {
    // The paper id stands in only when exam_id is absent.
    const QString examId = isAbsent(j, "exam_id") ? homeText(j, "exam_paper_id") : homeText(j, "exam_id");
    return {examId, homeText(j, "title"), homeText(j, "scheduled_label"), homeInt(j, "question_count"), homeInt(j, "est_minutes", 30),
            homeInt(j, "registered_count")};
}

MockExamWeakTopic MockExamWeakTopic::fromJson(const Json& j) {
    (void)real(j, "total_count");
    // The total_count read above keeps nothing; it only lets a wrongly typed value throw.
    return {homeText(j, "topic"), homeReal(j, "accuracy_pct"), homeInt(j, "wrong_count"), homeText(j, "topic_id")};
}

MockExamHomeBundle MockExamHomeBundle::fromJson(const Json& j) {
    MockExamHomeBundle b;
    b.performance = homePart<MockExamPerformance>(j, "performance");
    b.nextRecommended = homePart<MockExamRecommendation>(j, "nextRecommended");
    b.trajectory = homePart<MockExamTrajectory>(j, "trajectory");
    // Three shapes are accepted: a list, a single object, or otherwise the legacyUpcoming object.
    // An empty list still counts as a list, so the legacy entry is then not looked at. A text here
    // does not throw but falls through to the legacy entry.
    const Json& upcoming = valueAt(j, "upcoming");
    if (upcoming.is_array()) {
        for (const Json& item : upcoming)
            if (item.is_object()) b.upcoming.append(MockExamUpcoming::fromJson(item));
    } else if (upcoming.is_object()) {
        b.upcoming.append(MockExamUpcoming::fromJson(upcoming));
    } else if (const Json& legacy = valueAt(j, "legacyUpcoming"); legacy.is_object()) {
        b.upcoming.append(MockExamUpcoming::fromJson(legacy));
    }
    b.weakTopics = homeItems<MockExamWeakTopic>(j, "weakTopics");
    return b;
}

MockExamDrillBreakdown MockExamDrillBreakdown::fromJson(const Json& j) {
    return {homeText(j, "topic_name"), homeText(j, "topic_id"), homeInt(j, "count"), homeTexts(j, "question_ids"),
            homeTexts(j, "question_sources")};
}

// A drill reply without an estimate reads 15 minutes, as the mock home's own reply rules give it
// (the panel that shows "Estimated: ~" takes the figure the reply model hands it).
MockExamPostDrill MockExamPostDrill::fromJson(const Json& j) {
    (void)homeList(j, "question_sources");
    // The top-level question_sources only had its shape checked; the sources that are kept come
    // with each breakdown entry.
    return {homeTexts(j, "question_ids"), homeItems<MockExamDrillBreakdown>(j, "breakdown"), homeInt(j, "estimated_minutes", 15)};
}

MockExamWhatIfScenario MockExamWhatIfScenario::fromJson(const Json& j) {
    return {homeText(j, "title"), homeReal(j, "delta_marks"), homeText(j, "explanation")};
}

// The best scenario's title is taken as sent and is not matched against the list, so it may name a
// scenario that homeItems skipped.
MockExamWhatIf MockExamWhatIf::fromJson(const Json& j) {
    return {homeReal(j, "current_score"), homeItems<MockExamWhatIfScenario>(j, "scenarios"), homeText(j, "best_scenario_title")};
}

// Both texts are empty when absent, so an empty object still gives a summary.
MockExamAiSummary MockExamAiSummary::fromJson(const Json& j) { return {homeText(j, "narrative"), homeText(j, "tip")}; }
