/*
 * Turns the coach's JSON replies into value types, field by field through the coach_json readers.
 * Where a struct has a meaningful default, the reader overwrites it only when the reply brings a
 * value. Nested parts are built by the readers of their own types: plans build tasks, answers
 * build suggested decisions, and decisions build routes. The weekly and exam plans are the
 * exception: they keep the JSON whole and read a field when it is asked for.
 */
#include "app/services/coach/brain_coach_models.h"

#include "app/services/coach/coach_json.h"

BrainMode BrainMode::fromJson(const Json& o) {
    BrainMode m;
    // The check keeps the default "standalone" when the key is absent. Other text is kept as it
    // is, and then neither isStandalone() nor isIntegrated() holds.
    if (!json_kit::isAbsent(o, "mode")) m.mode = coach_json::s(o, "mode");
    m.reason = coach_json::s(o, "reason");
    return m;
}

BrainMode BrainMode::failOpen() {
    BrainMode m;
    // Has to be set explicitly, because a default BrainMode is standalone.
    m.mode = QStringLiteral("integrated");
    m.reason = QStringLiteral("fetch failed \u2014 fail open");
    return m;
}

std::optional<BrainRoute> BrainRoute::fromAny(const Json& value) {
    if (!value.is_object()) return std::nullopt;
    BrainRoute r;
    r.name = coach_json::s(value, "name");
    // A route without a name leads nowhere, so it counts as no route at all.
    if (r.name.isEmpty()) return std::nullopt;
    const Json& args = json_kit::valueAt(value, "args");
    // Missing args, or args of another kind, leave the empty object in place, so the arg readers
    // below still have an object to look in.
    if (args.is_object()) r.args = args;
    return r;
}

QString BrainRoute::argString(const char* key) const { return coach_json::s(args, key); }

QStringList BrainRoute::argStringList(const char* key) const {
    QStringList out;
    const Json& v = json_kit::valueAt(args, key);
    if (!v.is_array()) return out;
    for (const Json& e : v) {
        const QString t = json_kit::textForm(e);
        // Elements with empty text are dropped, so positions in the result can differ from those
        // in the JSON.
        if (!t.isEmpty()) out.append(t);
    }
    return out;
}

// Reads two sibling objects of the reply: the score and its factors from "readiness", the day
// counts from "runway".
ReadinessSnapshot ReadinessSnapshot::fromJson(const Json& reply) {
    const Json readiness = coach_json::object(reply, "readiness");
    const Json runway = coach_json::object(reply, "runway");
    ReadinessSnapshot r;
    r.score = coach_json::i(readiness, "score");
    const QString band = coach_json::s(readiness, "band");
    // Without a band the snapshot stays "red", the default.
    if (!band.isEmpty()) r.band = band;
    for (const Json& f : coach_json::objectsOf(readiness, "factors")) r.factors.append({coach_json::s(f, "name"), coach_json::d(f, "value")});
    r.weakestFactor = coach_json::s(readiness, "weakest_factor");
    r.recommendation = coach_json::s(readiness, "recommendation");
    // The runway values are optional, so an unknown count stays distinct from zero days.
    r.daysRemaining = coach_json::numIntOrNull(runway, "days_remaining");
    r.daysRequired = coach_json::numIntOrNull(runway, "days_required");
    r.feasible = coach_json::boolOrNull(runway, "feasible");
    return r;
}

DailyBriefing DailyBriefing::fromJson(const Json& b) {
    coach_json::list(b, "blocks");  // must be a list when present; its blocks are not shown
    // Filled by position: the order must match the field order of the struct. All five are
    // strings, so a swap would still compile.
    return {coach_json::s(b, "greeting"), coach_json::s(b, "headline"), coach_json::s(b, "focus"), coach_json::s(b, "encouragement"), coach_json::s(b, "source")};
}

SmartNudge SmartNudge::fromJson(const Json& n) {
    SmartNudge out;
    out.kind = coach_json::s(n, "kind");
    out.headline = coach_json::s(n, "headline");
    out.body = coach_json::s(n, "body");
    const QString severity = coach_json::s(n, "severity");
    // An empty severity keeps the default "medium".
    if (!severity.isEmpty()) out.severity = severity;
    // Here "cta" is an object holding its label and link; in a BrainDecision it is plain text with
    // the link beside it.
    const Json cta = coach_json::object(n, "cta");
    out.ctaLabel = coach_json::s(cta, "label");
    out.ctaDeeplink = coach_json::s(cta, "deeplink");
    return out;
}

BrainDecision BrainDecision::fromJson(const Json& o) {
    BrainDecision out;
    out.type = coach_json::s(o, "type");
    out.title = coach_json::s(o, "title");
    out.message = coach_json::s(o, "message");
    out.cta = coach_json::s(o, "cta");
    out.deepLink = coach_json::s(o, "deep_link");
    out.estimatedMinutes = coach_json::i(o, "estimated_minutes");
    // An unusable route leaves this empty, and the decision is kept without it.
    out.route = BrainRoute::fromAny(json_kit::valueAt(o, "route"));
    return out;
}

// Only title, cta, link and route are read from the action; the message stays empty and the
// estimated minutes stay 0.
BrainDecision BrainDecision::suggested(const Json& a) {
    BrainDecision out;
    out.type = QStringLiteral("suggested");
    out.title = coach_json::s(a, "title");
    out.cta = coach_json::s(a, "cta");
    out.deepLink = coach_json::s(a, "deep_link");
    out.route = BrainRoute::fromAny(json_kit::valueAt(a, "route"));
    return out;
}

AskBrainResult AskBrainResult::fromJson(const Json& reply) {
    coach_json::objectOrNull(reply, "profile_summary");  // must be an object when present; not kept
    AskBrainResult out;
    out.answer = coach_json::s(reply, "answer");
    for (const Json& a : coach_json::objectsOf(reply, "suggested_actions")) out.suggestedActions.append(BrainDecision::suggested(a));
    return out;
}

DailyTask DailyTask::fromJson(const Json& t) {
    DailyTask out;
    out.order = coach_json::i(t, "order");
    out.title = coach_json::s(t, "title");
    out.description = coach_json::s(t, "description");
    out.estimatedMinutes = coach_json::i(t, "estimated_minutes");
    out.deepLink = coach_json::s(t, "deep_link");
    out.rationale = coach_json::object(t, "rationale");
    out.taskId = coach_json::s(t, "task_id");
    const QString status = coach_json::s(t, "status");
    // An empty status keeps "pending", for which isCompleted(), isSkipped() and isDeferred() are
    // all false.
    if (!status.isEmpty()) out.status = status;
    out.deferTo = coach_json::dateOrNull(t, "defer_to");
    return out;
}

DailyPlan DailyPlan::fromJson(const Json& p) {
    DailyPlan out;
    out.totalTimeMinutes = coach_json::i(p, "total_time_minutes");
    out.totalQuestions = coach_json::i(p, "total_questions");
    out.message = coach_json::s(p, "message");
    // Tasks keep the sequence of the JSON list; their `order` field is not used to sort them.
    for (const Json& t : coach_json::objectsOf(p, "tasks")) out.tasks.append(DailyTask::fromJson(t));
    return out;
}

QString WeeklyPlanRaw::weekOf() const { return coach_json::s(plan_, "week_of"); }
// Read at each call, so a value of the wrong kind raises its error here and not when the plan is
// constructed.
Json WeeklyPlanRaw::goals() const { return coach_json::list(plan_, "weekly_goals"); }
Json WeeklyPlanRaw::focusTopics() const { return coach_json::list(plan_, "focus_topics"); }

QString ExamPlanRaw::message() const { return coach_json::s(plan_, "message"); }
// Optional, so that a plan without a day count is not taken for an exam today.
std::optional<qint64> ExamPlanRaw::daysToExam() const { return coach_json::iOrNull(plan_, "days_to_exam"); }
Json ExamPlanRaw::prediction() const { return coach_json::object(plan_, "prediction"); }
std::optional<QString> ExamPlanRaw::error() const { return coach_json::sOrNull(plan_, "error"); }
