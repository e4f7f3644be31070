/*
 * Maps the answer counts of a practice between JSON and the model, using one table for both
 * directions. Key styles differ within it, "not_visited" beside "correctAnswers", so a key must be
 * copied exactly and not derived from its member.
 */
#include "app/models/practice_count_model.h"

#include "app/models/model_fields.h"

using model_fields::field;

constexpr auto kPracticeCountModelFields = std::make_tuple(
    field(&PracticeCountModel::attempted, "attempted"),
    field(&PracticeCountModel::correctAnswers, "correctAnswers"),
    field(&PracticeCountModel::incorrectAnswers, "incorrectAnswers"),
    field(&PracticeCountModel::notVisited, "not_visited"),
    field(&PracticeCountModel::bookmarkCount, "bookmarkCount"));

PracticeCountModel PracticeCountModel::fromJson(const Json& json) {
    return model_fields::read<PracticeCountModel>(json, "PracticeCountModel", kPracticeCountModelFields);
}

Json PracticeCountModel::toJson() const { return model_fields::write(*this, kPracticeCountModelFields); }
