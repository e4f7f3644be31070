/*
 * Reads a query raised on a custom-test question from JSON and writes it back. The ten keys appear
 * in both methods in the same order, which makes it easy to check that neither side has lost one.
 */
#include "app/models/create_custom_test_query_model.h"

using namespace json_kit;

CreateCustomTestQueryModel CreateCustomTestQueryModel::fromJson(const Json& j) {
    expectObject(j, "CreateCustomTestQueryModel");
    CreateCustomTestQueryModel m;
    m.isSolveQuery = boolean(j, "isSolveQuery");
    // The four issue flags have capitalised keys while "isSolveQuery" does not. They are read
    // independently: nothing here requires that one is set or that only one is.
    m.incorrectQuestion = boolean(j, "IncorrectQuestion");
    m.incorrectAnswer = boolean(j, "IncorrectAnswer");
    m.explanationIssue = boolean(j, "ExplanationIssue");
    m.otherIssue = boolean(j, "OtherIssue");
    m.sId = text(j, "_id");
    m.userId = text(j, "user_id");
    m.questionId = text(j, "question_id");
    m.query = text(j, "query");
    m.createdAt = text(j, "created_at");
    return m;
}

Json CreateCustomTestQueryModel::toJson() const {
    Json o = Json::object();
    o["isSolveQuery"] = write(isSolveQuery);
    o["IncorrectQuestion"] = write(incorrectQuestion);
    o["IncorrectAnswer"] = write(incorrectAnswer);
    o["ExplanationIssue"] = write(explanationIssue);
    o["OtherIssue"] = write(otherIssue);
    o["_id"] = write(sId);
    o["user_id"] = write(userId);
    o["question_id"] = write(questionId);
    o["query"] = write(query);
    o["created_at"] = write(createdAt);
    return o;
}
