/*
 * Turns the server's JSON for a shared module and for a module template into plain records. Both
 * readers are static, keep no state and go through the custom_module_read helpers, so a value of
 * the wrong type raises ModelReadError and no record comes back. A refused share is no such error:
 * it gives a record with ok false and, for known codes, a sentence to display.
 */
#include "app/services/custom_modules/module_share_models.h"

using namespace custom_module_read;

namespace {
// Codes other than these three give no message, so the caller has to cope with a failure that
// carries none.
std::optional<QString> errorMessageFor(const Json& envelope) {
    const QString code = json_kit::textForm(json_kit::valueAt(envelope, "error"));
    if (code == QLatin1String("expired")) return QStringLiteral("This share has expired. Ask the sender to share again.");
    if (code == QLatin1String("not_found")) return QStringLiteral("Share link not found — it may have been revoked.");
    if (code == QLatin1String("invalid_share_id")) return QStringLiteral("That link looks malformed.");
    return std::nullopt;
}
}  // namespace

// Failure returns before "share" is looked at, so a malformed share cannot throw there. A success
// without "share" reads from the empty object: ok stays true, counts are 0 and creatorName takes
// its fallback.
SharePreview SharePreview::fromJson(const Json& envelope) {
    SharePreview p;
    p.ok = flag(envelope, "success");
    if (!p.ok) {
        p.errorMessage = errorMessageFor(envelope);
        return p;
    }
    const Json& share = object(envelope, "share");
    p.creatorName = string(share, "creatorName", QStringLiteral("A study partner"));
    p.testName = string(share, "testName");
    p.description = string(share, "Description");
    p.numberOfQuestions = count(share, "NumberOfQuestions");
    p.timeDuration = string(share, "time_duration");
    p.topics = names(list(share, "topics"), "topic_name");
    p.importedCount = count(share, "imported_count");
    // These settings stay optional so that one the sender's module lacks differs from an empty
    // text or a 0.
    p.questionOrder = json_kit::text(share, "question_order");
    p.repeatPolicy = json_kit::text(share, "repeat_policy");
    p.timerMode = json_kit::text(share, "timer_mode");
    p.perQuestionSeconds = optionalCount(share, "per_question_seconds");
    p.negativeMarkingPreset = json_kit::text(share, "negative_marking_preset");
    p.explanationMode = json_kit::text(share, "explanation_mode");
    expectString(share, "shareId");
    expectNumber(share, "viewed_count");
    return p;
}

CustomModuleTemplate CustomModuleTemplate::fromJson(const Json& j) {
    CustomModuleTemplate t;
    t.id = json_kit::textForm(json_kit::valueAt(j, "id"));
    t.name = json_kit::textForm(json_kit::valueAt(j, "name"));
    t.description = json_kit::textForm(json_kit::valueAt(j, "description"));
    t.iconHint = textOrNothing(j, "icon_hint").value_or(QStringLiteral("star"));
    for (const Json& need : list(j, "needs")) t.needs << json_kit::textForm(need);
    const Json& config = object(j, "config");
    t.questionCount = count(config, "question_count");
    t.estimatedMinutes = count(j, "estimated_minutes");
    // Read for their form only: the sheet shows the template, the server applies its settings.
    (void)json_kit::boolean(j, "requires_attempt_history");
    // Checking the types here means that, say, a numeric "timer_mode" rejects the template
    // although the value is dropped.
    for (const char* key : {"question_order", "repeat_policy", "timer_mode", "negative_marking_preset", "explanation_mode"}) expectString(config, key);
    expectNumber(config, "per_question_seconds");
    return t;
}
