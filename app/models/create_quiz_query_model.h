#pragma once
// The server's record of a query raised on a daily-quiz question.
#include "app/models/question_query_record.h"

struct CreateQuizQueryModel : QuestionQueryRecord {
    static CreateQuizQueryModel fromJson(const Json& json) {
        CreateQuizQueryModel m;
        static_cast<QuestionQueryRecord&>(m) = read(json, "CreateQuizQueryModel");
        return m;
    }
};
