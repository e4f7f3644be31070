/*
 * Converts one category of the MCQ bank or mock catalogue between a JSON object and a struct of
 * optionals. fromJson fills a default-constructed model key by key, and toJson writes the same set
 * of keys back. Most members become unset when their key has no value, while three flags keep the
 * defaults declared in the struct. A new member needs a line in both functions, or it is lost on a
 * read and write cycle.
 */
#include "app/models/test_category_model.h"

TestCategoryModel TestCategoryModel::fromJson(const Json& json) {
    TestCategoryModel m;
    m.id = json_kit::integer(json, "id");
    m.categoryId = json_kit::text(json, "category_id");
    m.categoryName = json_kit::text(json, "category_name");
    m.createdAt = json_kit::text(json, "created_at");
    m.updatedAt = json_kit::text(json, "updated_at");
    m.subcategory = json_kit::integer(json, "subcategory");
    m.Test = json_kit::integer(json, "Test");
    m.examCount = json_kit::integer(json, "examCount");
    m.userExamCount = json_kit::integer(json, "userExamCount");
    m.questionCount = json_kit::integer(json, "questionCount");
    m.practiceAnswersCount = json_kit::integer(json, "practiceAnswersCount");
    m.sid = json_kit::text(json, "sid");
    m.description = json_kit::text(json, "description");
    // The member starts as true, so only a present value may be assigned; a plain assignment, as
    // for isAttempt, would replace the default with an unset optional. The condition tests whether
    // a value is there, not the boolean itself: {} leaves true, {"Neet_SS": false} gives false.
    if (auto v = json_kit::boolean(json, "Neet_SS")) m.neetSS = std::move(v);
    if (auto v = json_kit::boolean(json, "INISS_ET")) m.inissET = std::move(v);
    // "_id" and "sid" are separate keys, and their members sId and sid differ only in the case of
    // one letter, so take care not to swap them here or in toJson.
    m.sId = json_kit::text(json, "_id");
    m.isAttempt = json_kit::boolean(json, "isAttempt");
    if (auto v = json_kit::boolean(json, "isSeries")) m.isSeries = std::move(v);
    m.isCompleted = json_kit::boolean(json, "isCompleted");
    m.AllTestCount = json_kit::integer(json, "AllTestCount");
    m.categoryType = json_kit::text(json, "category_type");
    m.subtitle = json_kit::text(json, "subtitle");
    m.priorityLabel = json_kit::text(json, "priority_label");
    m.priorityColor = json_kit::text(json, "priority_color");
    return m;
}

Json TestCategoryModel::toJson() const {
    Json out = Json::object();
    out["id"] = json_kit::write(id);
    out["category_id"] = json_kit::write(categoryId);
    out["category_name"] = json_kit::write(categoryName);
    out["created_at"] = json_kit::write(createdAt);
    out["updated_at"] = json_kit::write(updatedAt);
    out["subcategory"] = json_kit::write(subcategory);
    out["Test"] = json_kit::write(Test);
    out["examCount"] = json_kit::write(examCount);
    out["userExamCount"] = json_kit::write(userExamCount);
    out["questionCount"] = json_kit::write(questionCount);
    out["practiceAnswersCount"] = json_kit::write(practiceAnswersCount);
    out["sid"] = json_kit::write(sid);
    out["description"] = json_kit::write(description);
    out["Neet_SS"] = json_kit::write(neetSS);
    out["INISS_ET"] = json_kit::write(inissET);
    out["_id"] = json_kit::write(sId);
    out["isAttempt"] = json_kit::write(isAttempt);
    out["isSeries"] = json_kit::write(isSeries);
    out["isCompleted"] = json_kit::write(isCompleted);
    out["AllTestCount"] = json_kit::write(AllTestCount);
    out["category_type"] = json_kit::write(categoryType);
    out["subtitle"] = json_kit::write(subtitle);
    out["priority_label"] = json_kit::write(priorityLabel);
    out["priority_color"] = json_kit::write(priorityColor);
    return out;
}
