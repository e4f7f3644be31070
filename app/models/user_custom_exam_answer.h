#pragma once
#include "app/core/app_export.h"
// The server's record of one custom-test answer: the keys of UserExamAnswer without
// "timePerQuestion" (never read; stays unset).
#include "app/models/user_exam_answer.h"

struct APP_EXPORT UserCustomExamAnswer : UserExamAnswer {
    static UserCustomExamAnswer fromJson(const Json& json) {
        UserCustomExamAnswer m;
        static_cast<UserExamAnswer&>(m) = UserExamAnswer::fromJson(json);
        m.timePerQuestion.reset();
        return m;
    }
};
