/*
 * Reads and writes a bookmark category key by key; a key changed in fromJson must change in toJson
 * too.
 */
#include "app/models/book_mark_category_model.h"

BookMarkCategoryModel BookMarkCategoryModel::fromJson(const Json& json) {
    json_kit::expectObject(json, "BookMarkCategoryModel");
    BookMarkCategoryModel m;
    m.categoryId = json_kit::text(json, "category_id");
    m.categoryName = json_kit::text(json, "category_name");
    m.neetSS = json_kit::boolean(json, "Neet_SS");
    m.createdAt = json_kit::text(json, "created_at");
    // The default is applied on reading, so a record read without a count writes 0 back rather
    // than an empty value.
    m.questionCount = json_kit::integer(json, "questionCount").value_or(0);
    return m;
}

Json BookMarkCategoryModel::toJson() const {
    Json json = Json::object();
    json["category_id"] = json_kit::write(categoryId);
    json["category_name"] = json_kit::write(categoryName);
    json["Neet_SS"] = json_kit::write(neetSS);
    json["created_at"] = json_kit::write(createdAt);
    json["questionCount"] = json_kit::write(questionCount);
    return json;
}
