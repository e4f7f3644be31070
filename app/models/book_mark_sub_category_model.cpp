#include "app/models/book_mark_sub_category_model.h"

BookMarkSubCategoryModel BookMarkSubCategoryModel::fromJson(const Json& json) {
    json_kit::expectObject(json, "BookMarkSubCategoryModel");
    BookMarkSubCategoryModel m;
    m.subcategoryId = json_kit::text(json, "subcategory_id");
    m.subcategoryName = json_kit::text(json, "subcategory_name");
    m.createdAt = json_kit::text(json, "created_at");
    m.categoryId = json_kit::text(json, "category_id");
    m.questionCount = json_kit::integer(json, "questionCount");
    return m;
}

Json BookMarkSubCategoryModel::toJson() const {
    Json json = Json::object();
    json["subcategory_id"] = json_kit::write(subcategoryId);
    json["subcategory_name"] = json_kit::write(subcategoryName);
    json["created_at"] = json_kit::write(createdAt);
    json["category_id"] = json_kit::write(categoryId);
    json["questionCount"] = json_kit::write(questionCount);
    return json;
}
