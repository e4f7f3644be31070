#pragma once
#include "app/core/app_export.h"
// The server's reply to starting the day's quiz: the keys of a user-exam creation.
#include "app/models/create_exam_model.h"

struct APP_EXPORT CreateQuizExamModel : CreateExamModel {
    static CreateQuizExamModel fromJson(const Json& json) {
        CreateQuizExamModel m;
        static_cast<CreateExamModel&>(m) = CreateExamModel::fromJson(json);
        return m;
    }
};
