#pragma once
#include "app/core/app_export.h"
// One question of the day's quiz paper (the keys of a section paper question).
#include "app/models/test_data.h"

struct APP_EXPORT QuizExamPaperDataModel : test_data::TestData {
    // As a paper question, except that the expected time and the reference and table lists are
    // taken as far as they are usable: a time that is not a number is left empty, and of those
    // lists only their object elements are kept (anything but an array leaves the list empty).
    // The quiz server fills these keys unevenly, and they must not cost the student the paper.
    static QuizExamPaperDataModel fromJson(const Json& json);
};
