/*
 * Builds the spaced-review models from the JSON replies of the server. Each reader first insists
 * on an object, then fills the fields one by one, using a default for an absent key and throwing
 * for a value of the wrong type. SrsService catches these errors and returns its own fallback.
 */
#include "app/modules/attempt_engine/store/record_json.h"
#include "app/modules/attempt_engine/store/srs_models.h"

using namespace json_kit;

namespace {
namespace srs_models_detail {

// A key that must hold an integer when present.
qint64 wholeOr(const Json& j, const char* key, qint64 fallback) {
    const Json& v = valueAt(j, key);
    if (v.is_null()) return fallback;
    if (!v.is_number_integer()) throw ModelReadError(key, "integer", kindName(v));
    return v.get<qint64>();
}

QString textOr(const Json& j, const char* key, const QString& fallback = QString()) { return text(j, key).value_or(fallback); }

}  // namespace srs_models_detail
}  // namespace


SrsDueCount SrsDueCount::fromJson(const Json& j) {
    expectObject(j, "SrsDueCount");
    SrsDueCount c;
    c.dueToday = srs_models_detail::wholeOr(j, "due_today", 0);
    c.reviewedToday = srs_models_detail::wholeOr(j, "reviewed_today", 0);
    c.streakDays = srs_models_detail::wholeOr(j, "streak_days", 0);
    c.longestStreak = srs_models_detail::wholeOr(j, "longest_streak", 0);
    // The defaults here repeat the member initializers in the header, which apply when there is no
    // reply at all, so the two must change together.
    c.dailyTarget = srs_models_detail::wholeOr(j, "daily_target", 20);
    c.totalCards = srs_models_detail::wholeOr(j, "total_cards", 0);
    return c;
}

SrsSettings SrsSettings::fromJson(const Json& j) {
    expectObject(j, "SrsSettings");
    SrsSettings s;
    s.dailyTarget = srs_models_detail::wholeOr(j, "daily_target", 20);
    s.reminderTime = srs_models_detail::textOr(j, "reminder_time", QStringLiteral("08:00"));
    s.reminderEnabled = boolean(j, "reminder_enabled").value_or(true);
    s.streakDays = srs_models_detail::wholeOr(j, "streak_days", 0);
    s.longestStreak = srs_models_detail::wholeOr(j, "longest_streak", 0);
    // No last review date reads as an empty string.
    s.lastReviewDate = srs_models_detail::textOr(j, "last_review_date");
    return s;
}

SrsCard SrsCard::fromJson(const Json& j) {
    expectObject(j, "SrsCard");
    SrsCard c;
    // "_id" wins when both keys are present; "id" is used only when the first is absent or null.
    const Json& id = valueAt(j, "_id").is_null() ? valueAt(j, "id") : valueAt(j, "_id");
    c.id = textForm(id);
    c.contentId = textForm(valueAt(j, "content_id"));
    c.pageIndex = srs_models_detail::wholeOr(j, "page_index", 0);
    c.cardType = srs_models_detail::textOr(j, "card_type", QStringLiteral("cloze"));
    c.stem = srs_models_detail::textOr(j, "stem");
    c.answer = srs_models_detail::textOr(j, "answer");
    c.context = srs_models_detail::textOr(j, "context");
    const Json& options = valueAt(j, "options");
    if (!options.is_null()) {
        if (!options.is_array()) throw ModelReadError("options", "array", kindName(options));
        // Elements that are not objects are skipped, while a wrongly typed field inside an option
        // throws and fails the card. An option without "is_correct" counts as wrong.
        for (const Json& o : options)
            if (o.is_object()) c.options.append(SrsCardOption{srs_models_detail::textOr(o, "text"), boolean(o, "is_correct").value_or(false)});
    }
    c.explanation = srs_models_detail::textOr(j, "explanation");
    c.steps = record_json::textForms(j, "steps");
    c.implies = srs_models_detail::textOr(j, "implies");
    c.action = srs_models_detail::textOr(j, "action");
    c.mnemonic = srs_models_detail::textOr(j, "mnemonic");
    c.keyFeatures = record_json::textForms(j, "key_features");
    c.stability = real(j, "stability").value_or(0.0);
    c.difficulty = real(j, "difficulty").value_or(5.0);
    // The check keeps an absent count empty, so callers can tell it from a real 0; wholeOr alone
    // would merge the two.
    if (!valueAt(j, "reps").is_null()) c.reps = srs_models_detail::wholeOr(j, "reps", 0);
    if (!valueAt(j, "lapses").is_null()) c.lapses = srs_models_detail::wholeOr(j, "lapses", 0);
    return c;
}
