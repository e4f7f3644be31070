#pragma once
// The server's record of a query raised on a custom-test question.
#include "app/models/question_query_record.h"

struct CreateCustomTestQueryModel : QuestionQueryRecord {
    static CreateCustomTestQueryModel fromJson(const Json& json) {
        CreateCustomTestQueryModel m;
        static_cast<QuestionQueryRecord&>(m) = read(json, "CreateCustomTestQueryModel");
        return m;
    }
};
