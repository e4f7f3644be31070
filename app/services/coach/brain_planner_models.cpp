/*
 * Gives typed access to the planner and review replies in two ways. The Raw classes keep the whole
 * JSON value and look a key up on each call, while the fromJson methods copy their fields once
 * into plain structs. SmartPlanInputs runs the other way and builds what the planner is asked for.
 * Apart from the JSON a Raw object holds, no state is kept.
 */
#include "app/services/coach/brain_planner_models.h"

#include "app/services/coach/coach_json.h"

// These getters return new values, so changing a returned Json leaves plan_ as it was. raw()
// instead hands out a reference, which is valid only while this object lives.
QString SmartPlanTodayRaw::planId() const { return coach_json::s(plan_, "plan_id"); }
Json SmartPlanTodayRaw::overview() const { return coach_json::object(plan_, "overview"); }
Json SmartPlanTodayRaw::progress() const { return coach_json::object(plan_, "progress"); }
// Optional, unlike the overview and progress, so a caller can tell a plan with no entry for today
// from one whose entry is empty.
std::optional<Json> SmartPlanTodayRaw::today() const { return coach_json::objectOrNull(plan_, "today"); }
Json SmartPlanTodayRaw::adaptations() const { return coach_json::list(plan_, "adaptations"); }
Json SmartPlanTodayRaw::upcomingWeek() const { return coach_json::list(plan_, "upcoming_week"); }

// All seven keys are written whatever their values. The two lists start as arrays, so offDays {5,
// 6} gives [5, 6] and an empty list gives [].
Json SmartPlanInputs::toJson() const {
    Json off = Json::array();
    for (int day : offDays) off.push_back(day);
    Json books = Json::array();
    for (const QString& code : includeTextbooks) books.push_back(code.toStdString());
    return Json{{"exam_date", coach_json::isoText(examDate).toStdString()}, {"hours_per_day", hoursPerDay},
                {"mcqs_per_day", mcqsPerDay},                   {"total_mocks", totalMocks},
                {"study_days_per_week", studyDaysPerWeek},      {"off_days", off},
                {"include_textbooks", books}};
}

AvailableTextbook AvailableTextbook::fromJson(const Json& o) {
    // Filled by position: code before name, chapters before matched topics. Either pair could be
    // swapped without a compile error.
    return {coach_json::s(o, "textbook_code"), coach_json::s(o, "textbook_name"), coach_json::i(o, "chapter_count"), coach_json::i(o, "matched_topics_count")};
}

TopicProjection TopicProjection::fromJson(const Json& o) {
    TopicProjection t;
    t.topicId = coach_json::s(o, "topic_id");
    t.topicName = coach_json::s(o, "topic_name");
    t.pKnown = coach_json::d(o, "p_known");
    t.attemptsNeeded = coach_json::i(o, "attempts_needed");
    // Nullopt means the reply gave no number of days, which is not the same as 0 days left to the
    // target.
    t.daysToTarget = coach_json::numIntOrNull(o, "days_to_target");
    t.pCorrectNext = coach_json::d(o, "p_correct_next");
    return t;
}

ProjectionsSnapshot ProjectionsSnapshot::fromJson(const Json& o) {
    ProjectionsSnapshot p;
    p.target = coach_json::d(o, "target");
    p.dailyMcqThroughput = coach_json::i(o, "daily_mcq_throughput");
    p.daysRemaining = coach_json::numIntOrNull(o, "days_remaining");
    p.daysRequiredBottleneck = coach_json::numIntOrNull(o, "days_required_bottleneck");
    // Three states: true, false, and nullopt when the reply gives no verdict. Test for a value
    // before reading it as a yes or no.
    p.feasible = coach_json::boolOrNull(o, "feasible");
    p.bottleneckTopicId = coach_json::sOrNull(o, "bottleneck_topic_id");
    // An empty id is turned into nullopt, so callers need one test to learn that no topic is the
    // bottleneck.
    if (p.bottleneckTopicId && p.bottleneckTopicId->isEmpty()) p.bottleneckTopicId.reset();
    p.averagePKnown = coach_json::d(o, "average_p_known");
    for (const Json& t : coach_json::objectsOf(o, "projections")) p.projections.append(TopicProjection::fromJson(t));
    return p;
}

// The start, end and length sit one level down in "window", so each of these three getters opens
// that object first.
QString WeeklyDigestRaw::startYmd() const { return coach_json::s(coach_json::object(digest_, "window"), "start_ymd"); }
QString WeeklyDigestRaw::endYmd() const { return coach_json::s(coach_json::object(digest_, "window"), "end_ymd"); }
qint64 WeeklyDigestRaw::days() const { return coach_json::i(coach_json::object(digest_, "window"), "days"); }
Json WeeklyDigestRaw::totals() const { return coach_json::object(digest_, "totals"); }
Json WeeklyDigestRaw::accuracy() const { return coach_json::object(digest_, "accuracy"); }
// The entries are handed over as Json, not as typed structs; whoever shows them reads the fields.
QList<Json> WeeklyDigestRaw::daily() const { return coach_json::objectsOf(digest_, "daily"); }
Json WeeklyDigestRaw::moodCounts() const { return coach_json::object(digest_, "mood_counts"); }
QList<Json> WeeklyDigestRaw::topTopics() const { return coach_json::objectsOf(digest_, "top_topics"); }
qint64 WeeklyDigestRaw::streak() const { return coach_json::i(digest_, "streak"); }
qint64 WeeklyDigestRaw::bestStreak() const { return coach_json::i(digest_, "best_streak"); }
QStringList WeeklyDigestRaw::highlights() const { return coach_json::textsOf(digest_, "highlights"); }
QStringList WeeklyDigestRaw::watchOuts() const { return coach_json::textsOf(digest_, "watch_outs"); }
QString WeeklyDigestRaw::nextFocus() const { return coach_json::s(digest_, "next_focus"); }

MockDebriefTopic MockDebriefTopic::fromJson(const Json& o) {
    // Filled by position; attempted and correct share a type, so their order here must match the
    // struct.
    return {coach_json::s(o, "topic_name"), coach_json::i(o, "attempted"), coach_json::i(o, "correct"), coach_json::d(o, "accuracy_pct"), coach_json::s(o, "severity")};
}

MockDebriefResult MockDebriefResult::fromJson(const Json& o) {
    const Json score = coach_json::object(o, "score");
    MockDebriefResult r;
    // This is the raw figure inside "score", not the unparsed reply that raw() returns on the Raw
    // classes. The score's four figures are flattened into the result, while the remaining fields
    // come from the top level of the debrief.
    r.raw = coach_json::i(score, "raw");
    r.attempted = coach_json::i(score, "attempted");
    r.accuracyPct = coach_json::d(score, "accuracy_pct");
    r.timeMin = coach_json::d(score, "time_min");
    for (const Json& t : coach_json::objectsOf(o, "topic_breakdown")) r.topicBreakdown.append(MockDebriefTopic::fromJson(t));
    r.rankEstimate = coach_json::s(o, "rank_estimate");
    r.fiveThings = coach_json::textsOf(o, "five_things");
    r.next72Hours = coach_json::s(o, "next_72_hours");
    r.longTermPattern = coach_json::s(o, "long_term_pattern");
    r.source = coach_json::s(o, "source");
    return r;
}
