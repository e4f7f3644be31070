/*
 * Reads and writes a query record from one key table, queryKeys, which read and toJson hand to the
 * generic reader and writer, so the two directions can't drift apart.
 */
#include "app/models/question_query_record.h"

#include "app/models/json_field_reader.h"
#include "app/models/json_field_writer.h"

namespace {

// The record is taken as auto& so that the same table also accepts the const record toJson passes.
constexpr auto queryKeys = [](auto& record, const auto& field) {
    field("isSolveQuery", record.isSolveQuery);
    field("IncorrectQuestion", record.incorrectQuestion);
    field("IncorrectAnswer", record.incorrectAnswer);
    field("ExplanationIssue", record.explanationIssue);
    field("OtherIssue", record.otherIssue);
    field("_id", record.sId);
    field("user_id", record.userId);
    field("question_id", record.questionId);
    field("query", record.query);
    field("created_at", record.createdAt);
};

}  // namespace

QuestionQueryRecord QuestionQueryRecord::read(const Json& json, const char* model) {
    return JsonFieldReader::read<QuestionQueryRecord>(json, model, queryKeys);
}

Json QuestionQueryRecord::toJson() const { return JsonFieldWriter::write(*this, queryKeys); }
