#include "app/models/quiz_test_data.h"

using namespace json_kit;

namespace quiz_of_the_day {

TestData TestData::fromJson(const Json& j) {
    expectObject(j, "TestData");
    TestData q;
    q.questionImage = textList(j, "question_image");
    q.explanationImage = textList(j, "explanation_image");
    q.sId = text(j, "_id");
    q.examId = text(j, "exam_id");
    q.questionText = text(j, "question_text");
    q.questionTextFormatted = text(j, "question_text_formatted");
    q.correctOption = text(j, "correct_option");
    q.explanation = text(j, "explanation");
    q.createdAt = text(j, "created_at");
    q.updatedAt = text(j, "updated_at");
    q.id = integer(j, "id");
    q.options = modelList<Options>(j, "options");
    q.questionNumber = integer(j, "question_number");
    q.statusColor = integer(j, "statusColor");
    q.txtColor = integer(j, "txtColor");
    q.bookmarks = boolean(j, "bookmarks");
    q.topicName = text(j, "topicName");
    // Checked for their kind only: a question that sends them as anything but text is malformed.
    for (const char* key : {"mcq_display_id", "subtopicName", "difficulty", "calibrated_difficulty_label", "question_type"})
        (void)text(j, key);
    return q;
}

Json TestData::toJson() const {
    using json_kit::write;
    Json o = Json::object();
    o["question_image"] = write(questionImage);
    o["explanation_image"] = write(explanationImage);
    o["_id"] = write(sId);
    o["exam_id"] = write(examId);
    o["question_text"] = write(questionText);
    o["correct_option"] = write(correctOption);
    o["explanation"] = write(explanation);
    o["created_at"] = write(createdAt);
    o["updated_at"] = write(updatedAt);
    o["id"] = write(id);
    o["options"] = write(options);
    o["question_number"] = write(questionNumber);
    o["statusColor"] = write(statusColor);
    o["txtColor"] = write(txtColor);
    o["bookmarks"] = write(bookmarks);
    return o;
}

}  // namespace quiz_of_the_day
