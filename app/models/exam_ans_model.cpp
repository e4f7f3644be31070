/*
 * Writes one exam answer under fixed wire keys, which mix snake case and camel case and must stay
 * as spelled.
 */
#include "app/models/exam_ans_model.h"

using json_kit::toStd;

Json ExamAnsModel::toJson() const {
    Json o = Json::object();
    o["userExam_id"] = toStd(userExamId);
    o["question_id"] = toStd(questionId);
    o["selected_option"] = toStd(selectedOption);
    o["attempted"] = attempted;
    o["attempted_marked_for_review"] = attemptedMarkedForReview;
    o["skipped"] = skipped;
    o["guess"] = toStd(guess);
    o["previousSelected"] = json_kit::write(previousSelected);
    o["isSaved"] = isSaved;
    o["marked_for_review"] = markedForReview;
    o["time"] = toStd(time);
    o["timePerQuestion"] = toStd(timePerQuestion);
    // The test is on the optional and not on its number, so a set 0 is still written.
    if (timeSpentMs) o["time_spent_ms"] = *timeSpentMs;
    return o;
}
