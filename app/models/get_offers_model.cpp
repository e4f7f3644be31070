#include "app/models/get_offers_model.h"

#include "app/models/model_fields.h"

using model_fields::field;

namespace get_offers_model {

constexpr auto kUpperBannerFields = std::make_tuple(
    field(&UpperBanner::upperbannerUrl, "upperbanner_url"),
    field(&UpperBanner::upperbannerImg, "upperbanner_img"),
    field(&UpperBanner::sId, "_id"));

UpperBanner UpperBanner::fromJson(const Json& json) {
    return model_fields::read<UpperBanner>(json, "UpperBanner", kUpperBannerFields);
}

Json UpperBanner::toJson() const { return model_fields::write(*this, kUpperBannerFields); }

constexpr auto kLowerBannerFields = std::make_tuple(
    field(&LowerBanner::lowerbannerUrl, "lowerbanner_url"),
    field(&LowerBanner::lowerbannerImg, "lowerbanner_img"),
    field(&LowerBanner::sId, "_id"));

LowerBanner LowerBanner::fromJson(const Json& json) {
    return model_fields::read<LowerBanner>(json, "LowerBanner", kLowerBannerFields);
}

Json LowerBanner::toJson() const { return model_fields::write(*this, kLowerBannerFields); }

ErrorModel ErrorModel::fromJson(const Json& json) {
    json_kit::expectObject(json, "ErrorModel");
    ErrorModel m;
    m.code = json_kit::any(json, "code");
    m.message = json_kit::text(json, "message");
    m.params = json_kit::map(json, "params");
    return m;
}

Json ErrorModel::toJson() const {
    Json json = Json::object();
    json["code"] = json_kit::write(code);
    json["message"] = json_kit::write(message);
    json["params"] = json_kit::write(params);
    return json;
}

constexpr auto kGetOffersModelFields = std::make_tuple(
    field(&GetOffersModel::upperbanner, "upperbanner"),
    field(&GetOffersModel::lowerbanner, "lowerbanner"),
    field(&GetOffersModel::sId, "_id"),
    field(&GetOffersModel::offer, "offer"),
    field(&GetOffersModel::offerUrl, "offerUrl"),
    field(&GetOffersModel::createdAt, "created_at"),
    field(&GetOffersModel::err, "err"));

GetOffersModel GetOffersModel::fromJson(const Json& json) {
    return model_fields::read<GetOffersModel>(json, "GetOffersModel", kGetOffersModelFields);
}

Json GetOffersModel::toJson() const { return model_fields::write(*this, kGetOffersModelFields); }

}  // namespace get_offers_model
