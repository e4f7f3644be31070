/*
 * Maps a solution-report query to and from JSON through a single table that pairs each member with
 * its key, so the two directions cannot drift apart.
 */
#include "app/models/create_query_solution_report_model.h"

#include "app/models/model_fields.h"

using model_fields::field;

// A new struct member needs an entry here to take part in reading and writing; the table has to
// stay above the two methods that use it.
constexpr auto kCreateQuerySolutionReportModelFields = std::make_tuple(
    field(&CreateQuerySolutionReportModel::isSolveQuery, "isSolveQuery"),
    field(&CreateQuerySolutionReportModel::sId, "_id"),
    field(&CreateQuerySolutionReportModel::userId, "user_id"),
    field(&CreateQuerySolutionReportModel::questionId, "question_id"),
    field(&CreateQuerySolutionReportModel::query, "query"),
    field(&CreateQuerySolutionReportModel::createdAt, "created_at"));

CreateQuerySolutionReportModel CreateQuerySolutionReportModel::fromJson(const Json& json) {
    return model_fields::readFields<CreateQuerySolutionReportModel>(json, kCreateQuerySolutionReportModelFields);
}

Json CreateQuerySolutionReportModel::toJson() const {
    return model_fields::write(*this, kCreateQuerySolutionReportModelFields);
}
