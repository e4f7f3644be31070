/*
 * Converts a chapter of the MCQ bank and the exams listed under it to and from JSON. Examdata is
 * driven by one table of members and keys, used for both directions, while TestSubCategoryModel
 * spells out each key in two matching functions. The chapter's reader builds its exam list from
 * Examdata, so a change to the table also changes what a chapter reads and writes.
 */
#include "app/models/test_sub_category_model.h"

#include "app/models/model_fields.h"

using model_fields::field;

// Pairs each member with its JSON key. A member left out of this table is neither read nor
// written, and one entry covers both directions. Two keys exchanged between members of the same
// type would still compile, so check the pairs with care.
constexpr auto kExamdataFields = std::make_tuple(
    field(&Examdata::negativeMarking, "negative_marking"),
    field(&Examdata::deletedAt, "deleted_at"),
    field(&Examdata::sId, "_id"),
    field(&Examdata::examId, "exam_id"),
    field(&Examdata::examName, "exam_name"),
    field(&Examdata::subcategoryId, "subcategory_id"),
    field(&Examdata::timeDuration, "time_duration"),
    field(&Examdata::marksDeducted, "marks_deducted"),
    field(&Examdata::marksAwarded, "marks_awarded"),
    field(&Examdata::createdAt, "created_at"),
    field(&Examdata::updatedAt, "updated_at"),
    field(&Examdata::id, "id"));

Examdata Examdata::fromJson(const Json& json) { return model_fields::readFields<Examdata>(json, kExamdataFields); }

Json Examdata::toJson() const { return model_fields::write(*this, kExamdataFields); }

TestSubCategoryModel TestSubCategoryModel::fromJson(const Json& json) {
    TestSubCategoryModel m;
    m.id = json_kit::integer(json, "id");
    m.subcategory_id = json_kit::text(json, "subcategory_id");
    m.subcategory_name = json_kit::text(json, "subcategory_name");
    m.categoryId = json_kit::text(json, "category_id");
    m.createdAt = json_kit::text(json, "created_at");
    m.updatedAt = json_kit::text(json, "updated_at");
    m.description = json_kit::text(json, "description");
    // The check is for presence, not for a non-zero count: a chapter with "examCount" 0 and
    // "isCompleted" false is read, but one lacking either key is refused.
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

// Does not repeat the check for required keys, so a model whose examCount or isCompleted was never
// set can be written, but fromJson will not accept the result.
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
