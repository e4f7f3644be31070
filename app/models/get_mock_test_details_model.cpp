#include "app/models/get_mock_test_details_model.h"

#include "app/models/model_fields.h"

using model_fields::field;

constexpr auto kGetMockTestDetailsModelFields = std::make_tuple(
    field(&GetMockTestDetailsModel::examCounts, "examCounts"));

GetMockTestDetailsModel GetMockTestDetailsModel::fromJson(const Json& json) {
    return model_fields::readFields<GetMockTestDetailsModel>(json, kGetMockTestDetailsModelFields);
}

Json GetMockTestDetailsModel::toJson() const { return model_fields::write(*this, kGetMockTestDetailsModelFields); }
