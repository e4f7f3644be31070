#include "app/models/create_query_solution_report_model.h"

CreateQuerySolutionReportModel CreateQuerySolutionReportModel::fromJson(const Json& json) {
    CreateQuerySolutionReportModel m;
    m.isSolveQuery = json_kit::boolean(json, "isSolveQuery");
    m.sId = json_kit::text(json, "_id");
    m.userId = json_kit::text(json, "user_id");
    m.questionId = json_kit::text(json, "question_id");
    m.query = json_kit::text(json, "query");
    m.createdAt = json_kit::text(json, "created_at");
    return m;
}

Json CreateQuerySolutionReportModel::toJson() const {
    Json out = Json::object();
    out["isSolveQuery"] = json_kit::write(isSolveQuery);
    out["_id"] = json_kit::write(sId);
    out["user_id"] = json_kit::write(userId);
    out["question_id"] = json_kit::write(questionId);
    out["query"] = json_kit::write(query);
    out["created_at"] = json_kit::write(createdAt);
    return out;
}
