/*
 * Reads the server's study plans, practice plans and smart picks into plain structs. Each
 * top-level fromJson passes its list to planItems, which calls the item type's own fromJson, and
 * the small readers supply defaults for missing fields. A ModelReadError thrown at any depth
 * passes through all of them, so one malformed field in an item rejects the whole reply.
 */
#include "app/services/practice/study_plans.h"

namespace practice_plans {

using namespace json_kit;

namespace {
namespace study_plans_detail {

QString planText(const Json& j, const char* key, const QString& fallback = {}) { return text(j, key).value_or(fallback); }

// A whole number: a JSON integer; a real (even 15.0) is not one.
std::optional<qint64> planWhole(const Json& j, const char* key) {
    const Json& v = valueAt(j, key);
    if (v.is_null()) return std::nullopt;
    // Tested before the value is read, so 15 passes while 15.0 throws, naming the key and the kind
    // found.
    if (!v.is_number_integer()) throw ModelReadError(key, "integer", kindName(v));
    return integer(j, key);
}

// A missing or null list reads as empty, and the order is kept. An array of an object, the number
// 3 and another object gives two items.
template <typename X>
QList<X> planItems(const Json& j, const char* key) {
    const Json& v = valueAt(j, key);
    QList<X> out;
    if (v.is_null()) return out;
    if (!v.is_array()) throw ModelReadError(key, "array", kindName(v));
    for (const Json& item : v)
        if (item.is_object()) out.append(X::fromJson(item));
    return out;
}

}  // namespace study_plans_detail
}  // namespace

using namespace study_plans_detail;

StudyPlanItem StudyPlanItem::fromJson(const Json& j) {
    // The values are matched to the members by position, so this order must follow the
    // declaration; swapping title and why would still compile.
    return StudyPlanItem{planText(j, "kind", QStringLiteral("read")), planText(j, "title"), planText(j, "why"),
                         planWhole(j, "est_minutes").value_or(20), text(j, "contentId"), text(j, "contentUrl"), planWhole(j, "pageNo")};
}

StudyPlan StudyPlan::fromJson(const Json& j) {
    return StudyPlan{planText(j, "summary"), planItems<StudyPlanItem>(j, "items"), planText(j, "source", QStringLiteral("unknown"))};
}

McqBankPlanItem McqBankPlanItem::fromJson(const Json& j) {
    return McqBankPlanItem{planText(j, "kind", QStringLiteral("test")), planText(j, "title"), planText(j, "why"),
                           integer(j, "est_minutes").value_or(20), text(j, "examId"), text(j, "topicSid"), text(j, "subcategorySid")};
}

// The summary and source are read and dropped, so that a wrong type in either still rejects the
// reply.
McqBankPlan McqBankPlan::fromJson(const Json& j) {
    (void)text(j, "summary");
    (void)text(j, "source");
    return McqBankPlan{planItems<McqBankPlanItem>(j, "items")};
}

McqBankSmartPickItem McqBankSmartPickItem::fromJson(const Json& j) {
    (void)text(j, "topic_id");
    // Without a prediction the chance of a right answer is taken as even, 0.5, while a missing
    // difficulty score stays empty.
    return McqBankSmartPickItem{planText(j, "question_id"), planText(j, "topic_name"), real(j, "predicted_p_correct").value_or(0.5),
                                integer(j, "difficulty_score"), planText(j, "difficulty_label", QStringLiteral("medium"))};
}

McqBankSmartPickResult McqBankSmartPickResult::fromJson(const Json& j) {
    // A reply without a source counts as "fallback", so isIrt is false for it.
    return McqBankSmartPickResult{planText(j, "source", QStringLiteral("fallback")), planItems<McqBankSmartPickItem>(j, "items")};
}

}  // namespace practice_plans
