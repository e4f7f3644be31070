#include "app/models/get_explanation_model.h"

#include "app/models/model_fields.h"

using model_fields::field;

constexpr auto kGetExplanationModelFields = std::make_tuple(
    field(&GetExplanationModel::text, "text"));

GetExplanationModel GetExplanationModel::fromJson(const Json& json) {
    return model_fields::readFields<GetExplanationModel>(json, kGetExplanationModelFields);
}

Json GetExplanationModel::toJson() const { return model_fields::write(*this, kGetExplanationModelFields); }
