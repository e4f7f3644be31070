#include "app/models/quiz_test_data.h"

#include "app/models/quiz_question_keys.h"

using namespace json_kit;

namespace quiz_of_the_day {

TestData TestData::fromJson(const Json& j) {
    expectObject(j, "TestData");
    TestData q;
    readSharedQuestionKeys(q, j);
    q.questionTextFormatted = text(j, "question_text_formatted");
    q.topicName = text(j, "topicName");
    // Checked for their kind only: a question that sends them as anything but text is malformed.
    for (const char* key : {"mcq_display_id", "subtopicName", "difficulty", "calibrated_difficulty_label", "question_type"})
        (void)text(j, key);
    return q;
}

Json TestData::toJson() const { return writeSharedQuestionKeys(*this); }

}  // namespace quiz_of_the_day
