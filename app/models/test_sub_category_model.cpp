#include "app/models/test_sub_category_model.h"

Examdata Examdata::fromJson(const Json& json) {
    Examdata m;
    m.negativeMarking = json_kit::boolean(json, "negative_marking");
    m.deletedAt = json_kit::text(json, "deleted_at");
    m.sId = json_kit::text(json, "_id");
    m.examId = json_kit::text(json, "exam_id");
    m.examName = json_kit::text(json, "exam_name");
    m.subcategoryId = json_kit::text(json, "subcategory_id");
    m.timeDuration = json_kit::text(json, "time_duration");
    m.marksDeducted = json_kit::real(json, "marks_deducted");
    m.marksAwarded = json_kit::integer(json, "marks_awarded");
    m.createdAt = json_kit::text(json, "created_at");
    m.updatedAt = json_kit::text(json, "updated_at");
    m.id = json_kit::integer(json, "id");
    return m;
}

Json Examdata::toJson() const {
    Json out = Json::object();
    out["negative_marking"] = json_kit::write(negativeMarking);
    out["deleted_at"] = json_kit::write(deletedAt);
    out["_id"] = json_kit::write(sId);
    out["exam_id"] = json_kit::write(examId);
    out["exam_name"] = json_kit::write(examName);
    out["subcategory_id"] = json_kit::write(subcategoryId);
    out["time_duration"] = json_kit::write(timeDuration);
    out["marks_deducted"] = json_kit::write(marksDeducted);
    out["marks_awarded"] = json_kit::write(marksAwarded);
    out["created_at"] = json_kit::write(createdAt);
    out["updated_at"] = json_kit::write(updatedAt);
    out["id"] = json_kit::write(id);
    return out;
}

TestSubCategoryModel TestSubCategoryModel::fromJson(const Json& json) {
    TestSubCategoryModel m;
    m.id = json_kit::integer(json, "id");
    m.subcategory_id = json_kit::text(json, "subcategory_id");
    m.subcategory_name = json_kit::text(json, "subcategory_name");
    m.categoryId = json_kit::text(json, "category_id");
    m.createdAt = json_kit::text(json, "created_at");
    m.updatedAt = json_kit::text(json, "updated_at");
    m.description = json_kit::text(json, "description");
    m.examCount = json_kit::required(json_kit::integer(json, "examCount"), "examCount");
    m.isCompleted = json_kit::required(json_kit::boolean(json, "isCompleted"), "isCompleted");
    m.userExamCount = json_kit::integer(json, "userExamCount");
    m.questionCount = json_kit::integer(json, "questionCount");
    m.practiceAnswersCount = json_kit::integer(json, "practiceAnswersCount");
    m.isAttempt = json_kit::boolean(json, "isAttempt");
    m.sid = json_kit::text(json, "sid");
    m.examdata = json_kit::modelList<Examdata>(json, "examdata");
    m.AllTestCount = json_kit::integer(json, "AllTestCount");
    return m;
}

Json TestSubCategoryModel::toJson() const {
    Json out = Json::object();
    out["id"] = json_kit::write(id);
    out["subcategory_id"] = json_kit::write(subcategory_id);
    out["subcategory_name"] = json_kit::write(subcategory_name);
    out["category_id"] = json_kit::write(categoryId);
    out["created_at"] = json_kit::write(createdAt);
    out["updated_at"] = json_kit::write(updatedAt);
    out["description"] = json_kit::write(description);
    out["examCount"] = json_kit::write(examCount);
    out["isCompleted"] = json_kit::write(isCompleted);
    out["userExamCount"] = json_kit::write(userExamCount);
    out["questionCount"] = json_kit::write(questionCount);
    out["practiceAnswersCount"] = json_kit::write(practiceAnswersCount);
    out["isAttempt"] = json_kit::write(isAttempt);
    out["sid"] = json_kit::write(sid);
    out["examdata"] = json_kit::write(examdata);
    out["AllTestCount"] = json_kit::write(AllTestCount);
    return out;
}
