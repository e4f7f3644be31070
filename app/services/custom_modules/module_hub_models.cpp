/*
 * Turns the reply envelopes of the hub calls into plain models. Each envelope reader looks at
 * "success" first and returns early with ok false when it is not set, so the remaining fields are
 * read only from a successful reply. The expect calls cover fields that no model keeps. An
 * exception thrown here while serving as a reader ends in CustomModuleHttp::read, which logs it
 * and gives nothing.
 */
#include "app/services/custom_modules/module_hub_models.h"

using namespace custom_module_read;

RegeneratePreview RegeneratePreview::fromJson(const Json& envelope) {
    RegeneratePreview p;
    p.ok = flag(envelope, "success");
    // On a refusal the other fields keep their defaults, so callers must test ok before they trust
    // a count or a strategy.
    if (!p.ok) return p;
    const Json& preview = object(envelope, "preview");
    p.attemptCount = count(preview, "attempt_count");
    p.firstAccuracy = count(preview, "first_accuracy");
    p.latestAccuracy = count(preview, "latest_accuracy");
    p.improvement = count(preview, "improvement");
    // A reply that names no strategy reads as "not_yet".
    p.strategy = string(preview, "strategy", QStringLiteral("not_yet"));
    p.reason = string(preview, "reason");
    p.canRegenerate = flag(preview, "can_regenerate");
    // The parent's name is checked but not stored.
    expectString(preview, "parent_module_name");
    return p;
}

ReattemptPreview ReattemptPreview::fromJson(const Json& envelope) {
    ReattemptPreview p;
    p.ok = flag(envelope, "success");
    if (!p.ok) return p;
    const Json& preview = object(envelope, "preview");
    p.hasAttempts = flag(preview, "has_attempts");
    const Json& counts = object(preview, "counts");
    // The keys are copied as the server sends them, not picked from a fixed list:
    // {"wrong":3,"skipped":1} gives exactly those two entries, and a filter new to the server
    // appears without a change here.
    for (auto it = counts.begin(); it != counts.end(); ++it) p.counts.insert(QString::fromStdString(it.key()), count(counts, it.key().c_str()));
    expectString(preview, "parent_module_name");
    return p;
}

TopicBreakdown TopicBreakdown::fromJson(const Json& j) {
    expectNumber(j, "incorrect");
    // The values are matched to the members by position, so their order must follow the struct's
    // declaration; two swapped counts would still compile and show wrong figures.
    return {json_kit::textForm(json_kit::valueAt(j, "topic_name")), count(j, "total"), count(j, "correct"), count(j, "skipped"), count(j, "accuracy")};
}

// Filled by position too: attempt number, score, accuracy.
ScorePoint ScorePoint::fromJson(const Json& j) { return {count(j, "attempt_no"), count(j, "score"), count(j, "accuracy")}; }

ModuleInsight ModuleInsight::fromJson(const Json& j) {
    ModuleInsight m;
    m.summary = json_kit::textForm(json_kit::valueAt(j, "summary"));
    for (const Json& tip : list(j, "tips")) m.tips << json_kit::textForm(tip);
    // Without a next action the insight reads "continue", and without a source "heuristic", so
    // neither is left unset.
    m.nextAction = textOrNothing(j, "next_action").value_or(QStringLiteral("continue"));
    m.source = textOrNothing(j, "source").value_or(QStringLiteral("heuristic"));
    return m;
}

ModuleInsight ModuleInsight::empty() {
    ModuleInsight m;
    // Differs from the "continue" that fromJson falls back to: here the student is sent to attempt
    // the module first. The summary and tips stay at their defaults.
    m.nextAction = QStringLiteral("attempt_first");
    return m;
}

namespace {
// The last results of a test or practice run: not kept, but they must be numbers.
void expectLatest(const Json& envelope, const char* key) {
    const Json& latest = object(envelope, key);
    for (const char* field : {"score", "accuracy", "correct", "incorrect", "skipped"}) expectNumber(latest, field);
}
}  // namespace

CustomModuleInsightResponse CustomModuleInsightResponse::fromJson(const Json& envelope) {
    CustomModuleInsightResponse r;
    r.ok = flag(envelope, "success");
    if (!r.ok) return r;
    const Json& module = object(envelope, "module");
    // The reply mixes key styles ("NumberOfQuestions", "time_duration", "testName"). JSON keys are
    // case-sensitive, so the spellings must stay as they are.
    r.numberOfQuestions = count(module, "NumberOfQuestions");
    r.timeDuration = string(module, "time_duration");
    r.topics = names(list(module, "topics"), "topic_name");
    r.categories = names(list(module, "categories"), "category_name");
    r.subcategories = names(list(module, "subcategories"), "subcategory_name");
    r.exams = names(list(module, "exams"), "exam_name");
    // The raw value is tested apart from the object read, so that a null or missing entry leaves
    // metadataFilters at its default while an empty object {} is stored.
    if (const Json& filters = object(module, "metadata_filters"); !json_kit::valueAt(module, "metadata_filters").is_null()) r.metadataFilters = filters;
    r.difficultyMode = textOrNothing(module, "difficulty_mode");
    r.isChallengeMode = flag(module, "is_challenge_mode");
    expectString(module, "testName");
    // The separate test and practice counts are checked only; the model keeps the total, read from
    // its own key and not added up here.
    expectNumber(envelope, "test_attempts");
    expectNumber(envelope, "practice_attempts");
    expectLatest(envelope, "latest_test");
    expectLatest(envelope, "latest_practice");
    r.attemptsTotal = count(envelope, "attempts_total");
    // A row that is not an object is skipped without failing the reply, and so is such a
    // trajectory point below; the rest keep the server's order.
    for (const Json& row : list(envelope, "topic_breakdown"))
        if (row.is_object()) r.topicBreakdown.append(TopicBreakdown::fromJson(row));
    for (const Json& point : list(envelope, "score_trajectory"))
        if (point.is_object()) r.scoreTrajectory.append(ScorePoint::fromJson(point));
    r.insight = ModuleInsight::fromJson(object(envelope, "insight"));
    return r;
}
