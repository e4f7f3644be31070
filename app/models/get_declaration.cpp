#include "app/models/get_declaration.h"

GetDeclaration GetDeclaration::fromJson(const Json& json) {
    GetDeclaration m;
    m.examId = json_kit::text(json, "exam_id");
    m.categoryId = json_kit::text(json, "category_id");
    m.examName = json_kit::text(json, "exam_name");
    m.categoryName = json_kit::text(json, "category_name");
    return m;
}

Json GetDeclaration::toJson() const {
    Json out = Json::object();
    out["exam_id"] = json_kit::write(examId);
    out["category_id"] = json_kit::write(categoryId);
    out["exam_name"] = json_kit::write(examName);
    out["category_name"] = json_kit::write(categoryName);
    return out;
}
