/*
 * Converts between the JSON spoken with the server and the value structs used for Lite mode. Each
 * fromJson starts from a struct holding its initial values and reads fields by key; larger ones
 * call the fromJson of their parts, so a today reply brings its readiness, streak and tasks along.
 * The two toJson methods go the other way and leave out optional details that were not set.
 * Nothing is kept between calls.
 */
#include "app/services/coach/brain_lite_models.h"

#include "app/services/coach/coach_json.h"

BrainLiteReadiness BrainLiteReadiness::fromJson(const Json& o) {
    BrainLiteReadiness r;
    r.overallPercentage = coach_json::numInt(o, "overall_percentage");
    r.topicsMastered = coach_json::numInt(o, "topics_mastered");
    r.topicsStrong = coach_json::numInt(o, "topics_strong");
    r.topicsDeveloping = coach_json::numInt(o, "topics_developing");
    r.topicsWeak = coach_json::numInt(o, "topics_weak");
    r.topicsCritical = coach_json::numInt(o, "topics_critical");
    r.topicsUntouched = coach_json::numInt(o, "topics_untouched");
    r.coveragePercentage = coach_json::numInt(o, "coverage_percentage");
    r.universeSize = coach_json::numInt(o, "universe_size");
    return r;
}

// Filled by position, so the values must follow the declaration order of the struct.
BrainLiteStreak BrainLiteStreak::fromJson(const Json& o) { return {coach_json::numInt(o, "current"), coach_json::flag(o, "at_risk")}; }

BrainLiteTask BrainLiteTask::fromJson(const Json& o) {
    BrainLiteTask t;
    t.taskId = coach_json::s(o, "task_id");
    // An absent type leaves the initial "reading" in place, which a plain read would overwrite.
    if (!json_kit::isAbsent(o, "type")) t.type = coach_json::s(o, "type");
    t.topicId = coach_json::sOrNull(o, "topic_id");
    t.topicName = coach_json::s(o, "topic_name");
    t.reason = coach_json::s(o, "reason");
    // The fallbacks 1, 30 and 0 repeat the initial values in the struct; change both together.
    t.priority = coach_json::numInt(o, "priority", 1);
    t.estimatedMinutes = coach_json::numInt(o, "estimated_minutes", 30);
    t.composite = coach_json::numInt(o, "composite", 0);
    // The standalone text wins over the general one. The test is for absence, not emptiness, so a
    // standalone text sent as "" still hides "instructions".
    t.instructions = json_kit::isAbsent(o, "standalone_instructions") ? coach_json::s(o, "instructions") : coach_json::s(o, "standalone_instructions");
    return t;
}

BrainLiteToday BrainLiteToday::needingSetup() {
    BrainLiteToday t;
    t.needsSetup = true;
    return t;
}

BrainLiteToday BrainLiteToday::fromJson(const Json& o) {
    // Tested before anything else, so a reply with this flag yields the bare setup value even if
    // it also carries plan fields.
    if (coach_json::flag(o, "needs_setup")) return needingSetup();
    BrainLiteToday t;
    t.date = coach_json::s(o, "date");
    t.phase = coach_json::s(o, "phase");
    t.daysRemaining = coach_json::numInt(o, "days_remaining");
    t.dailyMinutes = coach_json::numInt(o, "daily_minutes");
    t.totalEstimatedMinutes = coach_json::numInt(o, "total_estimated_minutes");
    t.planVersionHash = coach_json::s(o, "plan_version_hash");
    const Json exam = coach_json::object(o, "exam");
    t.examName = coach_json::s(exam, "name");
    t.examType = coach_json::s(exam, "type");
    t.examDate = coach_json::s(exam, "date");
    t.subject = coach_json::s(exam, "subject");
    // Readiness and streak stay nullopt when the reply has no such object, which keeps "not sent"
    // apart from figures that are really zero.
    if (const auto r = coach_json::objectOrNull(o, "readiness")) t.readiness = BrainLiteReadiness::fromJson(*r);
    if (const auto st = coach_json::objectOrNull(o, "streak")) t.streak = BrainLiteStreak::fromJson(*st);
    for (const Json& task : coach_json::objectsOf(o, "tasks")) t.tasks.append(BrainLiteTask::fromJson(task));
    return t;
}

BrainLiteWeeklyStats BrainLiteWeeklyStats::fromJson(const Json& o) {
    BrainLiteWeeklyStats st;
    st.daysStudied = coach_json::numInt(o, "days_studied");
    st.totalMinutes = coach_json::numInt(o, "total_minutes");
    st.sessionsCount = coach_json::numInt(o, "sessions_count");
    st.topicsTouched = coach_json::numInt(o, "topics_touched");
    st.mcqsAttempted = coach_json::numInt(o, "mcqs_attempted");
    // Kept optional so that a week without an accuracy figure is not shown as 0 percent.
    st.mcqAccuracy = coach_json::numIntOrNull(o, "mcq_accuracy");
    return st;
}

BrainLiteWeeklyTopic BrainLiteWeeklyTopic::fromJson(const Json& o) {
    // Also filled by position. Minutes and sessions have the same type, so swapping them would
    // still compile and give wrong figures.
    return {coach_json::s(o, "topic_name"), coach_json::numInt(o, "minutes"), coach_json::numInt(o, "sessions"), coach_json::sOrNull(o, "last_self_rating")};
}

BrainLiteWeekly BrainLiteWeekly::fromJson(const Json& o) {
    BrainLiteWeekly w;
    w.weekStart = coach_json::s(o, "week_start");
    w.weekEnd = coach_json::s(o, "week_end");
    w.stats = BrainLiteWeeklyStats::fromJson(coach_json::object(o, "stats"));
    for (const Json& t : coach_json::objectsOf(o, "top_topics")) w.topTopics.append(BrainLiteWeeklyTopic::fromJson(t));
    const Json mix = coach_json::object(o, "activity_mix");
    // Walks iterators because the key, the activity's name, is needed as well as the value. The
    // result is a QHash, so the order of the entries is not kept.
    for (auto it = mix.begin(); it != mix.end(); ++it) w.activityMix.insert(QString::fromStdString(it.key()), coach_json::numInt(it.value()));
    w.aiSummary = coach_json::s(o, "ai_summary");
    w.aiEncouragement = coach_json::s(o, "ai_encouragement");
    w.aiNextWeekFocus = coach_json::textsOf(o, "ai_next_week_focus");
    return w;
}

Json StudyLogEntry::toJson() const {
    Json body{{"activity_type", activityType.toStdString()}, {"duration_minutes", durationMinutes}};
    if (topicId) body["topic_id"] = topicId->toStdString();
    if (topicName) body["topic_name"] = topicName->toStdString();
    if (source) body["source"] = source->toStdString();
    if (startedAt) body["started_at"] = coach_json::isoText(*startedAt).toStdString();
    if (endedAt) body["ended_at"] = coach_json::isoText(*endedAt).toStdString();
    body["timed"] = timed;
    if (selfRating) body["self_rating"] = selfRating->toStdString();
    // The attempted count decides whether there is any mcq_data; a correct count alone is dropped.
    // With 20 attempted and no correct count the body holds {"questions_attempted": 20,
    // "questions_correct": null}.
    if (mcqQuestionsAttempted) {
        body["mcq_data"] = Json{{"questions_attempted", *mcqQuestionsAttempted},
                                {"questions_correct", mcqQuestionsCorrect ? Json(*mcqQuestionsCorrect) : Json()}};
    }
    if (brainTaskId) body["brain_task_id"] = brainTaskId->toStdString();
    return body;
}

Json LiteSetup::toJson() const {
    Json exam{{"type", examType.toStdString()}, {"name", examName.toStdString()}};
    if (examDate) exam["date"] = coach_json::isoText(*examDate).toStdString();
    exam["subject"] = subject.toStdString();
    if (targetSpeciality) exam["target_speciality"] = targetSpeciality->toStdString();
    // Made an array explicitly so that an empty list is sent as [] and not as null.
    Json sources = Json::array();
    for (const QString& src : studySources) sources.push_back(src.toStdString());
    // The doubled braces around study_sources make an object with one key; a single pair would
    // make a two-element array.
    return Json{{"exam", exam},
                {"preferences",
                 {{"daily_hours", dailyHours},
                  {"study_days_per_week", studyDaysPerWeek},
                  {"session_length_minutes", sessionLengthMinutes},
                  {"notification_time", notificationTime.toStdString()}}},
                {"standalone", {{"study_sources", sources}}}};
}
