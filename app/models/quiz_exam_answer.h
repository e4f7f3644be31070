#pragma once
#include "app/core/app_export.h"
// The server's record of one quiz answer: the keys of a custom-test answer. A quiz answer has no
// per-question time, so its writer leaves that key out altogether rather than writing it empty.
#include "app/models/user_custom_exam_answer.h"

struct APP_EXPORT QuizExamAnswer : UserCustomExamAnswer {
    static QuizExamAnswer fromJson(const Json& json) {
        QuizExamAnswer m;
        static_cast<UserCustomExamAnswer&>(m) = UserCustomExamAnswer::fromJson(json);
        return m;
    }
    Json toJson() const {
        Json o = UserExamAnswer::toJson();
        o.erase("timePerQuestion");
        return o;
    }
};
