/*
 * Reads and writes one answer record key by key, with every member optional. UserCustomExamAnswer
 * builds on this reader, so a change to a key here also changes how custom-test answers are read.
 */
#include "app/models/user_exam_answer.h"

using namespace json_kit;

UserExamAnswer UserExamAnswer::fromJson(const Json& j) {
    // The value itself must be an object, but no key in it is required: an empty object gives a
    // record with every member unset.
    expectObject(j, "UserExamAnswer");
    UserExamAnswer a;
    a.isCorrect = boolean(j, "is_correct");
    a.attempted = boolean(j, "attempted");
    a.markedForReview = boolean(j, "marked_for_review");
    a.attemptedMarkedForReview = boolean(j, "attempted_marked_for_review");
    a.skipped = boolean(j, "skipped");
    a.bookmarks = boolean(j, "bookmarks");
    a.deletedAt = text(j, "deleted_at");
    a.sId = text(j, "_id");
    a.time = text(j, "time");
    a.guess = text(j, "guess");
    a.previousSelected = text(j, "previousSelected");
    a.userExamId = text(j, "userExam_id");
    a.questionId = text(j, "question_id");
    a.selectedOption = text(j, "selected_option");
    a.createdAt = text(j, "created_at");
    a.updatedAt = text(j, "updated_at");
    // UserCustomExamAnswer clears this member again after calling this function.
    a.timePerQuestion = text(j, "timePerQuestion");
    a.id = integer(j, "id");
    a.v = integer(j, "__v");
    return a;
}

// Assigns all 19 keys whatever is set. A UserCustomExamAnswer inherits this writer, so its output
// has a "timePerQuestion" key as well.
Json UserExamAnswer::toJson() const {
    Json o = Json::object();
    o["is_correct"] = write(isCorrect);
    o["attempted"] = write(attempted);
    o["marked_for_review"] = write(markedForReview);
    o["attempted_marked_for_review"] = write(attemptedMarkedForReview);
    o["skipped"] = write(skipped);
    o["bookmarks"] = write(bookmarks);
    o["deleted_at"] = write(deletedAt);
    o["_id"] = write(sId);
    o["time"] = write(time);
    o["guess"] = write(guess);
    o["previousSelected"] = write(previousSelected);
    o["userExam_id"] = write(userExamId);
    o["question_id"] = write(questionId);
    o["selected_option"] = write(selectedOption);
    o["created_at"] = write(createdAt);
    o["updated_at"] = write(updatedAt);
    o["timePerQuestion"] = write(timePerQuestion);
    o["id"] = write(id);
    o["__v"] = write(v);
    return o;
}
