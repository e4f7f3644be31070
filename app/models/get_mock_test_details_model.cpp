#include "app/models/get_mock_test_details_model.h"

GetMockTestDetailsModel GetMockTestDetailsModel::fromJson(const Json& json) {
    GetMockTestDetailsModel m;
    m.examCounts = json_kit::integer(json, "examCounts");
    return m;
}

Json GetMockTestDetailsModel::toJson() const {
    Json out = Json::object();
    out["examCounts"] = json_kit::write(examCounts);
    return out;
}
