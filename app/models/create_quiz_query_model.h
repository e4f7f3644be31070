#pragma once
#include "app/core/app_export.h"
// The server's record of a query raised on a daily-quiz question.
#include "app/models/question_query_record.h"

struct APP_EXPORT CreateQuizQueryModel : QuestionQueryRecord {
    static CreateQuizQueryModel fromJson(const Json& json) {
        CreateQuizQueryModel m;
        static_cast<QuestionQueryRecord&>(m) = read(json, "CreateQuizQueryModel");
        return m;
    }
};
