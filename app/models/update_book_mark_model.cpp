#include "app/models/update_book_mark_model.h"

BookMarkData BookMarkData::fromJson(const Json& json) {
    json_kit::expectObject(json, "BookMarkData");
    BookMarkData m;
    m.isCorrect = json_kit::boolean(json, "is_correct");
    m.attempted = json_kit::boolean(json, "attempted");
    m.markedForReview = json_kit::boolean(json, "marked_for_review");
    m.attemptedMarkedForReview = json_kit::boolean(json, "attempted_marked_for_review");
    m.skipped = json_kit::boolean(json, "skipped");
    m.bookmarks = json_kit::boolean(json, "bookmarks");
    m.sId = json_kit::text(json, "_id");
    m.userExamId = json_kit::text(json, "userExam_id");
    m.questionId = json_kit::text(json, "question_id");
    m.selectedOption = json_kit::text(json, "selected_option");
    m.time = json_kit::text(json, "time");
    m.createdAt = json_kit::text(json, "created_at");
    m.updatedAt = json_kit::text(json, "updated_at");
    return m;
}

Json BookMarkData::toJson() const {
    Json json = Json::object();
    json["is_correct"] = json_kit::write(isCorrect);
    json["attempted"] = json_kit::write(attempted);
    json["marked_for_review"] = json_kit::write(markedForReview);
    json["attempted_marked_for_review"] = json_kit::write(attemptedMarkedForReview);
    json["skipped"] = json_kit::write(skipped);
    json["bookmarks"] = json_kit::write(bookmarks);
    json["_id"] = json_kit::write(sId);
    json["userExam_id"] = json_kit::write(userExamId);
    json["question_id"] = json_kit::write(questionId);
    json["selected_option"] = json_kit::write(selectedOption);
    json["time"] = json_kit::write(time);
    json["created_at"] = json_kit::write(createdAt);
    json["updated_at"] = json_kit::write(updatedAt);
    return json;
}

UpdateBookMarkModel UpdateBookMarkModel::fromJson(const Json& json) {
    json_kit::expectObject(json, "UpdateBookMarkModel");
    UpdateBookMarkModel m;
    m.msg = json_kit::text(json, "msg");
    m.data = json_kit::model<BookMarkData>(json, "data");
    return m;
}

Json UpdateBookMarkModel::toJson() const {
    Json json = Json::object();
    json["msg"] = json_kit::write(msg);
    json["data"] = json_kit::write(data);
    return json;
}
