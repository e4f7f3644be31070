#include "app/models/book_mark_by_exam_list_model.h"

BookMarkByExamListModel BookMarkByExamListModel::fromJson(const Json& json) {
    json_kit::expectObject(json, "BookMarkByExamListModel");
    BookMarkByExamListModel m;
    m.examId = json_kit::text(json, "exam_id");
    m.examName = json_kit::text(json, "exam_name");
    m.topicId = json_kit::text(json, "topic_id");
    m.categoryId = json_kit::text(json, "category_id");
    m.instruction = json_kit::text(json, "instruction");
    m.bookmarkCount = json_kit::integer(json, "bookmarkCount");
    m.questionCount = json_kit::integer(json, "questionCount");
    return m;
}

Json BookMarkByExamListModel::toJson() const {
    Json json = Json::object();
    json["exam_id"] = json_kit::write(examId);
    json["exam_name"] = json_kit::write(examName);
    json["topic_id"] = json_kit::write(topicId);
    json["category_id"] = json_kit::write(categoryId);
    json["instruction"] = json_kit::write(instruction);
    json["bookmarkCount"] = json_kit::write(bookmarkCount);
    json["questionCount"] = json_kit::write(questionCount);
    return json;
}
