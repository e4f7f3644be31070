#include "app/models/get_declaration.h"

#include "app/models/model_fields.h"

using model_fields::field;

constexpr auto kGetDeclarationFields = std::make_tuple(
    field(&GetDeclaration::examId, "exam_id"),
    field(&GetDeclaration::categoryId, "category_id"),
    field(&GetDeclaration::examName, "exam_name"),
    field(&GetDeclaration::categoryName, "category_name"));

GetDeclaration GetDeclaration::fromJson(const Json& json) {
    return model_fields::readFields<GetDeclaration>(json, kGetDeclarationFields);
}

Json GetDeclaration::toJson() const { return model_fields::write(*this, kGetDeclarationFields); }
