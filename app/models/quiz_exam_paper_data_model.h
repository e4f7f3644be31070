#pragma once
#include "app/core/app_export.h"
// One question of the day's quiz paper (the keys of a section paper question).
#include "app/models/test_data.h"

struct APP_EXPORT QuizExamPaperDataModel : test_data::TestData {
    static QuizExamPaperDataModel fromJson(const Json& json) {
        QuizExamPaperDataModel m;
        static_cast<test_data::TestData&>(m) = test_data::TestData::fromJson(json);
        return m;
    }
};
