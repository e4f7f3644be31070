#pragma once
// The keys today's quiz question and the quiz paper's question share, read and written in one
// place: the two records carry the same question with different extras around it.
#include "app/models/json_kit.h"

namespace quiz_of_the_day {

template <class Question>
void readSharedQuestionKeys(Question& q, const Json& j) {
    using namespace json_kit;
    q.questionImage = textList(j, "question_image");
    q.explanationImage = textList(j, "explanation_image");
    q.sId = text(j, "_id");
    q.examId = text(j, "exam_id");
    q.questionText = text(j, "question_text");
    q.correctOption = text(j, "correct_option");
    q.explanation = text(j, "explanation");
    q.createdAt = text(j, "created_at");
    q.updatedAt = text(j, "updated_at");
    q.id = integer(j, "id");
    q.options = modelList<typename decltype(q.options)::value_type::value_type>(j, "options");
    q.questionNumber = integer(j, "question_number");
    q.statusColor = integer(j, "statusColor");
    q.txtColor = integer(j, "txtColor");
    q.bookmarks = boolean(j, "bookmarks");
}

// The shared keys in the order both records write them, empty members as null.
template <class Question>
Json writeSharedQuestionKeys(const Question& q) {
    using json_kit::write;
    Json o = Json::object();
    o["question_image"] = write(q.questionImage);
    o["explanation_image"] = write(q.explanationImage);
    o["_id"] = write(q.sId);
    o["exam_id"] = write(q.examId);
    o["question_text"] = write(q.questionText);
    o["correct_option"] = write(q.correctOption);
    o["explanation"] = write(q.explanation);
    o["created_at"] = write(q.createdAt);
    o["updated_at"] = write(q.updatedAt);
    o["id"] = write(q.id);
    o["options"] = write(q.options);
    o["question_number"] = write(q.questionNumber);
    o["statusColor"] = write(q.statusColor);
    o["txtColor"] = write(q.txtColor);
    o["bookmarks"] = write(q.bookmarks);
    return o;
}

}  // namespace quiz_of_the_day
