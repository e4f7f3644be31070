#pragma once
#include "app/core/app_export.h"
// The server's record of a query raised on a custom-test question.
#include "app/models/question_query_record.h"

struct APP_EXPORT CreateCustomTestQueryModel : QuestionQueryRecord {
    static CreateCustomTestQueryModel fromJson(const Json& json) {
        CreateCustomTestQueryModel m;
        static_cast<QuestionQueryRecord&>(m) = read(json, "CreateCustomTestQueryModel");
        return m;
    }
};
