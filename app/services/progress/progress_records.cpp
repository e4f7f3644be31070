/*
 * Reads the progress dashboard's records out of parsed JSON. Small helpers at the top fix how
 * missing, null and mistyped values are treated, and the fromJson functions combine them, larger
 * records calling those of their parts. Errors are not caught here, so a bad field deep in a
 * nested record reaches the caller of the outermost fromJson. A few methods then derive display
 * values from fields already read. Nothing is kept between calls except constant lookup tables.
 */
#include "app/services/progress/progress_records.h"

#include <algorithm>
#include <array>

namespace progress_records {

namespace {
namespace progress_read {

// A missing value and a real 0 look the same afterwards; use optionalWhole where the difference
// matters.
int whole(const Json& o, const char* key) { return int(json_kit::integer(o, key).value_or(0)); }

// Keeps "not sent" apart from 0, for values such as a percentile or a projected score.
std::optional<int> optionalWhole(const Json& o, const char* key) {
    const auto v = json_kit::integer(o, key);
    return v ? std::optional<int>(int(*v)) : std::nullopt;
}

// The fallback replaces a missing text only. An empty text that was sent stays empty, so a topic
// named "" does not become "Unknown".
QString text(const Json& o, const char* key, const QString& fallback = {}) {
    return json_kit::text(o, key).value_or(fallback);
}

// A nested record: absent or null reads as an empty object; any other value must be an object.
Json nested(const Json& o, const char* key) { return json_kit::map(o, key).value_or(Json::object()); }

// A list of objects: anything but an array is an empty list, entries that are not objects are
// skipped.
template <typename X>
QList<X> objects(const Json& o, const char* key) {
    QList<X> out;
    const Json& v = json_kit::valueAt(o, key);
    if (!v.is_array()) return out;
    // Skipping covers only entries that are not objects: [{…}, 5, {…}] gives two records. An
    // object entry with a mistyped field makes X::fromJson throw, which fails the whole enclosing
    // record.
    for (const Json& e : v)
        if (e.is_object()) out.push_back(X::fromJson(e));
    return out;
}

// A strict list: absent or null is empty, an array keeps its entries of the wanted kind, any
// other value fails the record.
QList<Json> strictObjects(const Json& o, const char* key) {
    QList<Json> out;
    const Json& v = json_kit::valueAt(o, key);
    // Must come before the array test, because null is not an array and would otherwise be thrown
    // as a type error.
    if (v.is_null()) return out;
    // The error carries the key, the expected kind and the kind found.
    if (!v.is_array()) throw json_kit::ModelReadError(key, "array", json_kit::kindName(v));
    for (const Json& e : v)
        if (e.is_object()) out.push_back(e);
    return out;
}

// The same rule for texts: ["a", 3, "b"] gives "a" and "b", while a plain "a" in place of the
// array throws.
QStringList strictStrings(const Json& o, const char* key) {
    QStringList out;
    const Json& v = json_kit::valueAt(o, key);
    if (v.is_null()) return out;
    if (!v.is_array()) throw json_kit::ModelReadError(key, "array", json_kit::kindName(v));
    for (const Json& e : v)
        if (e.is_string()) out.push_back(json_kit::toQString(e.get<std::string>()));
    return out;
}

// An enumeration's wire text, lower-cased; empty when absent or null.
QString enumText(const Json& o, const char* key) { return json_kit::text(o, key).value_or(QString()).toLower(); }

// The kind of a plan step or next-week item: lower-cased, "other" when absent; empty stays empty.
QString kind(const Json& o) { return json_kit::text(o, "kind").value_or(QStringLiteral("other")).toLower(); }

// The comparison is case-sensitive and the tables are in lower case, so the wire text has to come
// through enumText. Empty or unknown text matches no name and gives the fallback, which lets a new
// server value pass without failing the record.
template <typename E, std::size_t N>
E pick(const QString& wire, const std::array<std::pair<const char*, E>, N>& table, E fallback) {
    for (const auto& [name, value] : table)
        if (wire == QLatin1String(name)) return value;
    return fallback;
}

}  // namespace progress_read
}  // namespace

QString toText(WeeklySummaryStatus value) {
    // Indexed by the enumerator's position, so the names must follow the enum's order and grow
    // with it: skipped is 2 and gives "WeeklySummaryStatus.skipped".
    static const char* names[] = {"notLoaded", "ready", "skipped", "generating", "failed"};
    return QStringLiteral("WeeklySummaryStatus.") + QLatin1String(names[int(value)]);
}

QString toText(TopicStatus value) {
    // Also tied to the enum's order: weak is 3 and gives "TopicStatus.weak".
    static const char* names[] = {"mastered", "strong", "practising", "weak", "untouched"};
    return QStringLiteral("TopicStatus.") + QLatin1String(names[int(value)]);
}

UserStats UserStats::fromJson(const Json& d) {
    using progress_read::whole;
    // The values fill the fields by position. All four are int, so the compiler would not notice a
    // swap; keep this order equal to the declaration.
    return {whole(d, "questions_attempted"), whole(d, "accuracy_percent"), whole(d, "current_streak_days"),
            whole(d, "mocks_attempted")};
}

ActivityBucket ActivityBucket::fromJson(const Json& d) {
    using progress_read::whole;
    // Positional as well: answered, minutes, mocks, videos.
    return {whole(d, "questions_answered"), whole(d, "time_spent_minutes"), whole(d, "mocks_taken"),
            whole(d, "videos_watched")};
}

ActivityDeltas ActivityDeltas::fromJson(const Json& d) {
    // A change from nothing is no percentage: the server sends null for it.
    const auto change = [&d](const char* key) -> std::optional<int> {
        // Null is caught before whole, which would turn it into 0. With questions null, mocks 25
        // and the other two absent, the result is none, 0, 25, 0. The key's presence is tested
        // first because indexing a const object needs an existing key.
        if (d.is_object() && d.contains(key) && d[key].is_null()) return std::nullopt;
        return progress_read::whole(d, key);
    };
    return {change("questions_answered_pct"), change("time_spent_minutes_pct"), change("mocks_taken_pct"), change("videos_watched_pct")};
}

DailyActivityPoint DailyActivityPoint::fromJson(const Json& d) {
    using progress_read::whole;
    // The date stays text and is not parsed, so a malformed one does not fail the point.
    return {progress_read::text(d, "date"), whole(d, "questions_answered"), whole(d, "mocks_taken"),
            whole(d, "videos_watched")};
}

ActivitySummary ActivitySummary::fromJson(const Json& d) {
    ActivitySummary s;
    s.week = ActivityBucket::fromJson(progress_read::nested(d, "week"));
    s.lastWeek = ActivityBucket::fromJson(progress_read::nested(d, "last_week"));
    // A missing "deltas" object gives four zeros, not four empty values, because only an explicit
    // null for a single change reads as none.
    s.deltas = ActivityDeltas::fromJson(progress_read::nested(d, "deltas"));
    s.dailySeries = progress_read::objects<DailyActivityPoint>(d, "daily_series");
    s.streakDays = progress_read::whole(d, "streak_days");
    return s;
}

WeeklyActionItem WeeklyActionItem::fromJson(const Json& d) {
    return {progress_read::text(d, "title"), progress_read::text(d, "rationale"), progress_read::kind(d)};
}

// Each enumeration has its own fallback, so an unknown status reads as notLoaded and an unknown
// mood as neutral, while the texts are still read.
WeeklySummary WeeklySummary::fromJson(const Json& d) {
    using S = WeeklySummaryStatus;
    using M = WeeklySummaryMood;
    // "queued" has no enumerator of its own and shares generating, so the two cannot be told apart
    // after reading.
    static const std::array<std::pair<const char*, S>, 5> statuses{
        {{"ready", S::ready}, {"skipped", S::skipped}, {"generating", S::generating}, {"queued", S::generating}, {"failed", S::failed}}};
    // "neutral" is not listed because the fallback already yields it.
    static const std::array<std::pair<const char*, M>, 4> moods{
        {{"celebrate", M::celebrate}, {"encourage", M::encourage}, {"nudge", M::nudge}, {"concern", M::concern}}};
    WeeklySummary s;
    s.status = progress_read::pick(progress_read::enumText(d, "status"), statuses, S::notLoaded);
    s.weekStartIso = progress_read::text(d, "week_start_iso");
    s.weekEndIso = progress_read::text(d, "week_end_iso");
    s.headline = progress_read::text(d, "headline");
    s.summaryText = progress_read::text(d, "summary_text");
    s.mood = progress_read::pick(progress_read::enumText(d, "mood"), moods, M::neutral);
    s.actionPlan = progress_read::objects<WeeklyActionItem>(d, "action_plan");
    return s;
}

MockTrajectoryPoint MockTrajectoryPoint::fromJson(const Json& d) {
    return {progress_read::whole(d, "score"), progress_read::whole(d, "accuracy_pct")};
}

MockTrajectoryShape MockTrajectoryShape::fromJson(const Json& d) {
    using T = TrajectoryDirection;
    // "flat" is left to the fallback, together with missing and unknown directions.
    static const std::array<std::pair<const char*, T>, 2> directions{{{"improving", T::improving}, {"declining", T::declining}}};
    MockTrajectoryShape s;
    s.direction = progress_read::pick(progress_read::enumText(d, "direction"), directions, T::flat);
    s.slope = json_kit::real(d, "slope").value_or(0.0);
    // Stays empty when not sent, so a missing projection is not taken for a projected score of 0.
    s.projectedNext = progress_read::optionalWhole(d, "projected_next");
    return s;
}

MockPrediction MockPrediction::fromJson(const Json& d) {
    using T = PredictionTone;
    // "encourage" comes from the fallback, as does any tone not in the table.
    static const std::array<std::pair<const char*, T>, 3> tones{{{"celebrate", T::celebrate}, {"nudge", T::nudge}, {"concern", T::concern}}};
    return {progress_read::text(d, "stored_rank"), progress_read::text(d, "band"),
            progress_read::pick(progress_read::enumText(d, "tone"), tones, T::encourage), progress_read::whole(d, "accuracy_pct")};
}

MockTrajectory MockTrajectory::fromJson(const Json& d) {
    MockTrajectory t;
    t.series = progress_read::objects<MockTrajectoryPoint>(d, "series");
    t.trajectory = MockTrajectoryShape::fromJson(progress_read::nested(d, "trajectory"));
    const Json& prediction = json_kit::valueAt(d, "prediction");
    // Unlike the nested helper, this accepts a value of another type and leaves the prediction
    // empty. Once it is an object, though, a mistyped field inside it still throws and fails the
    // whole trajectory.
    if (prediction.is_object()) t.prediction = MockPrediction::fromJson(prediction);
    return t;
}

TopicMasterySummaryCounts TopicMasterySummaryCounts::fromJson(const Json& d) {
    using progress_read::whole;
    // The counts are taken as sent and are not compared with the rows.
    return {whole(d, "mastered"), whole(d, "strong"), whole(d, "practising"), whole(d, "weak"), whole(d, "untouched")};
}

TopicMasteryRow TopicMasteryRow::fromJson(const Json& d) {
    using S = TopicStatus;
    using progress_read::whole;
    // "untouched" is the fallback, so a topic with an unknown status appears as not started.
    static const std::array<std::pair<const char*, S>, 4> statuses{
        {{"mastered", S::mastered}, {"strong", S::strong}, {"practising", S::practising}, {"weak", S::weak}}};
    return {progress_read::text(d, "topic_id"), progress_read::text(d, "topic_name", QStringLiteral("Unknown")),
            whole(d, "total_questions"), whole(d, "attempted"), whole(d, "accuracy_pct"), whole(d, "coverage_pct"),
            progress_read::pick(progress_read::enumText(d, "status"), statuses, S::untouched)};
}

TopicMasterySummary TopicMasterySummary::fromJson(const Json& d) {
    // The total is the server's own figure and can differ from the number of rows, for instance
    // when entries that are not objects were skipped.
    return {TopicMasterySummaryCounts::fromJson(progress_read::nested(d, "summary")), progress_read::whole(d, "total_topics"),
            progress_read::objects<TopicMasteryRow>(d, "topics")};
}

PeerPercentiles PeerPercentiles::fromJson(const Json& d) {
    using progress_read::whole;
    // Positional, and the keys match those of UserStats, but the numbers here are percentiles and
    // not raw counts.
    return {whole(d, "questions_attempted"), whole(d, "accuracy_percent"), whole(d, "current_streak_days"),
            whole(d, "mocks_attempted")};
}

int PeerPercentiles::headlinePercentile() const {
    // With four zeros the result is 0, so a headline of 0 can also mean that nothing was sent.
    return std::max({questionsAttempted, accuracyPercent, currentStreakDays, mocksAttempted});
}

QString PeerPercentiles::headlineLabel() const {
    // Questions 70, accuracy 70, streak 40 and mocks 65 give a top of 70, and accuracy wins the
    // tie because it is tested first.
    const int top = headlinePercentile();
    if (accuracyPercent == top) return QStringLiteral("accuracy");
    if (questionsAttempted == top) return QStringLiteral("volume");
    if (currentStreakDays == top) return QStringLiteral("streak");
    // Needs no test: the maximum equals one of the four, and the other three have been ruled out.
    return QStringLiteral("mocks");
}

PeerSnapshot PeerSnapshot::fromJson(const Json& d) {
    // Missing percentiles become four zeros, whose headline label is then "accuracy".
    return {progress_read::text(d, "cohort_label"), progress_read::whole(d, "cohort_size"),
            PeerPercentiles::fromJson(progress_read::nested(d, "percentiles"))};
}

CorrelationOverall CorrelationOverall::fromJson(const Json& d) {
    // A missing coefficient reads as 0.0, the same as one sent as zero.
    return {progress_read::whole(d, "delta_pct"), json_kit::real(d, "correlation_r").value_or(0.0),
            progress_read::text(d, "recommendation")};
}

CorrelationTopicRow CorrelationTopicRow::fromJson(const Json& d) {
    return {progress_read::text(d, "topic_name", QStringLiteral("Unknown")), progress_read::whole(d, "mcq_attempted")};
}

CorrelationInsightRow CorrelationInsightRow::fromJson(const Json& d) {
    return {progress_read::text(d, "topic_name", QStringLiteral("Unknown")), progress_read::whole(d, "mcq_accuracy_pct"),
            progress_read::whole(d, "reading_coverage_pct")};
}

NotesCorrelation NotesCorrelation::fromJson(const Json& d) {
    // The rows in "topics" and "top_to_read" are different types with different fields;
    // hasUsefulData looks at the first list only.
    return {progress_read::objects<CorrelationTopicRow>(d, "topics"),
            CorrelationOverall::fromJson(progress_read::nested(d, "overall")),
            progress_read::objects<CorrelationInsightRow>(d, "top_to_read")};
}

bool NotesCorrelation::hasUsefulData() const {
    // The threshold applies to a single topic, not to the sum: three topics with 2 attempts each
    // give false, one with 3 gives true. An empty list gives false.
    return std::any_of(topics.begin(), topics.end(), [](const CorrelationTopicRow& r) { return r.mcqAttempted >= 3; });
}

ActionPlanStep ActionPlanStep::fromJson(const Json& d) {
    return {progress_read::text(d, "title"), progress_read::text(d, "rationale"), progress_read::kind(d),
            progress_read::text(d, "deep_link"), progress_read::whole(d, "estimated_minutes")};
}

QString ActionPlanStep::estimatedHint() const {
    const int m = estimatedMinutes;
    // Covers a missing estimate too, since that is read as 0.
    if (m <= 0) return {};
    if (m < 60) return QStringLiteral("≈ %1 min").arg(m);
    // 59 still shows as minutes. 60 gives 1 and 0, shown as "≈ 1h"; 125 gives 2 and 5, shown as "≈
    // 2h 5m".
    const int h = m / 60, r = m % 60;
    return r == 0 ? QStringLiteral("≈ %1h").arg(h) : QStringLiteral("≈ %1h %2m").arg(h).arg(r);
}

ActionPlan ActionPlan::fromJson(const Json& d) {
    using T = ActionPlanTone;
    // "neutral" has to be listed here, because the fallback for this tone is encourage.
    static const std::array<std::pair<const char*, T>, 4> tones{
        {{"celebrate", T::celebrate}, {"nudge", T::nudge}, {"concern", T::concern}, {"neutral", T::neutral}}};
    ActionPlan p;
    p.tone = progress_read::pick(progress_read::enumText(d, "tone"), tones, T::encourage);
    p.headline = progress_read::text(d, "headline");
    p.steps = progress_read::objects<ActionPlanStep>(d, "steps");
    // Only a non-empty text that parses; anything else leaves the plan undated without failing it.
    const Json& at = json_kit::valueAt(d, "generated_at");
    // The type is tested by hand because the text helper is strict, and a number sent as the date
    // should not cost the whole plan.
    if (at.is_string()) {
        const QString text = json_kit::toQString(at.get<std::string>());
        QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
        // Second try with the plain ISO format when the one with milliseconds fails. Only a valid
        // result is stored, so a date that is present is also valid.
        if (!parsed.isValid()) parsed = QDateTime::fromString(text, Qt::ISODate);
        if (parsed.isValid()) p.generatedAt = parsed;
    }
    return p;
}

WhatHelpsResult WhatHelpsResult::fromJson(const Json& d) {
    // Either part may be missing; it then reads as an empty object and its fields take their
    // defaults.
    const Json mine = progress_read::nested(d, "my_stats");
    const Json global = progress_read::nested(d, "global_insights");
    WhatHelpsResult w;
    w.avgAccuracy = progress_read::optionalWhole(mine, "avg_accuracy");
    w.topicsWithData = progress_read::whole(mine, "topics_with_data");
    // Kept optional because hasData tests whether it is present; an empty text that was sent still
    // counts as data.
    w.bestCombination = json_kit::text(global, "best_combination");
    w.bestCombinationAvg = progress_read::optionalWhole(global, "best_combination_avg");
    // Read strictly: a value that is neither an array nor null fails the record, where the objects
    // helper would give an empty list.
    w.insightStrings = progress_read::strictStrings(d, "insight_strings");
    return w;
}

MockCoachingResult MockCoachingResult::fromJson(const Json& d) {
    MockCoachingResult out;
    // The strict rule holds on both levels, so a single topic whose "tips" is, say, a text fails
    // the whole result.
    for (const Json& t : progress_read::strictObjects(d, "coaching")) {
        // The tips start empty and are filled below; a topic without tips is still kept.
        CoachingTopic topic{progress_read::text(t, "topic_name"), progress_read::whole(t, "mock_accuracy"), {}};
        for (const Json& tip : progress_read::strictObjects(t, "tips"))
            topic.tips.push_back({progress_read::text(tip, "action"), progress_read::text(tip, "message")});
        // Moved to avoid copying the tips; the local topic is not used afterwards.
        out.coaching.push_back(std::move(topic));
    }
    return out;
}

PeerComparisonResult PeerComparisonResult::fromJson(const Json& d) {
    // An absent percentile stays empty and so differs from a real 0.
    return {progress_read::optionalWhole(d, "percentile"), progress_read::text(d, "summary")};
}

}  // namespace progress_records
