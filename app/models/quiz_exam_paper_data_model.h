#pragma once
#include "app/core/app_export.h"
// One question of the day's quiz paper. It has the members of an exam question (so the attempt
// screens draw it as one) but reads only the quiz paper's own keys: the question, its options and
// palette colours, and a few descriptive extras kept for reading only.
#include "app/models/test_data.h"

struct APP_EXPORT QuizExamPaperDataModel : test_data::TestData {
    // The expected time and the reference and table lists are taken as far as they are usable:
    // a time that is not a number is left empty, and of those lists only their object elements
    // are kept (anything but an array leaves the list empty). The quiz server fills these keys
    // unevenly, and they must not cost the student the paper. Any other key of another kind fails
    // the read; keys the paper does not name are passed over.
    static QuizExamPaperDataModel fromJson(const Json& json);
    // The paper's keys in their order, empty members as null; the descriptive extras are not
    // written.
    Json toJson() const;
};
