/*
 * Converts answer options to and from JSON, in a plain form and one with a percentage. Each form
 * has its own field table, used for reading and writing alike. plainList reduces options with a
 * share to the plain form one by one.
 */
#include "app/models/answer_option.h"

#include "app/models/model_fields.h"

namespace {

using model_fields::field;

constexpr auto kOptionFields = std::make_tuple(
    field(&AnswerOption::answerImage, "answer_image"), field(&AnswerOption::answerTitle, "answer_title"),
    field(&AnswerOption::sId, "_id"), field(&AnswerOption::value, "value"));

// Repeats the four plain keys because member pointers are tied to their struct; a key renamed in
// one table must be renamed in both.
constexpr auto kOptionWithShareFields = std::make_tuple(
    field(&AnswerOptionWithShare::answerImage, "answer_image"),
    field(&AnswerOptionWithShare::answerTitle, "answer_title"), field(&AnswerOptionWithShare::sId, "_id"),
    field(&AnswerOptionWithShare::value, "value"), field(&AnswerOptionWithShare::percentage, "percentage"));

}  // namespace

AnswerOption AnswerOption::fromJson(const Json& json) {
    return model_fields::read<AnswerOption>(json, "Options", kOptionFields);
}

Json AnswerOption::toJson() const { return model_fields::write(*this, kOptionFields); }

AnswerOptionWithShare AnswerOptionWithShare::fromJson(const Json& json) {
    return model_fields::read<AnswerOptionWithShare>(json, "Options", kOptionWithShareFields);
}

Json AnswerOptionWithShare::toJson() const { return model_fields::write(*this, kOptionWithShareFields); }

Json AnswerOptionWithShare::toPlainJson() const {
    // Filled by position, so the order must follow the declaration in AnswerOption; all four have
    // the same type, and a swap would still compile.
    return AnswerOption{answerImage, answerTitle, sId, value}.toJson();
}

Json AnswerOptionWithShare::plainList(const std::optional<QList<AnswerOptionWithShare>>& options) {
    // No list gives null, whereas an empty list gives an empty array.
    if (!options) return Json(nullptr);
    Json out = Json::array();
    for (const AnswerOptionWithShare& o : *options) out.push_back(o.toPlainJson());
    return out;
}
