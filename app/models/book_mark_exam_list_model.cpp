/*
 * Reads and writes one exam attempt with its bookmark count, naming each key once per direction.
 */
#include "app/models/book_mark_exam_list_model.h"

BookMarkExamListModel BookMarkExamListModel::fromJson(const Json& json) {
    json_kit::expectObject(json, "BookMarkExamListModel");
    BookMarkExamListModel m;
    m.userExamId = json_kit::text(json, "userExam_id");
    m.isAttemptcount = json_kit::number(json, "isAttemptcount");
    m.examName = json_kit::text(json, "exam_name");
    // No default is applied here: a missing count stays empty, so it can be told apart from a
    // count of 0.
    m.bookmarksCount = json_kit::integer(json, "bookmarksCount");
    return m;
}

Json BookMarkExamListModel::toJson() const {
    Json json = Json::object();
    json["userExam_id"] = json_kit::write(userExamId);
    json["isAttemptcount"] = json_kit::write(isAttemptcount);
    json["exam_name"] = json_kit::write(examName);
    json["bookmarksCount"] = json_kit::write(bookmarksCount);
    return json;
}
