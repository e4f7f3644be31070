/*
 * Maps a mock question's query to and from JSON through one table of members and keys, which both
 * methods hand to model_fields.
 */
#include "app/models/create_query_mock_model.h"

#include "app/models/model_fields.h"

using model_fields::field;

// A renamed member stops the build here, but a misspelt key still compiles. A member without an
// entry is neither read nor written.
constexpr auto kCreateQueryMockModelFields = std::make_tuple(
    field(&CreateQueryMockModel::isSolveQuery, "isSolveQuery"),
    field(&CreateQueryMockModel::sId, "_id"),
    field(&CreateQueryMockModel::userId, "user_id"),
    field(&CreateQueryMockModel::questionId, "question_id"),
    field(&CreateQueryMockModel::query, "query"),
    field(&CreateQueryMockModel::createdAt, "created_at"));

CreateQueryMockModel CreateQueryMockModel::fromJson(const Json& json) {
    return model_fields::readFields<CreateQueryMockModel>(json, kCreateQueryMockModelFields);
}

Json CreateQueryMockModel::toJson() const { return model_fields::write(*this, kCreateQueryMockModelFields); }
