#include "app/models/get_offers_model.h"

namespace get_offers_model {

UpperBanner UpperBanner::fromJson(const Json& json) {
    json_kit::expectObject(json, "UpperBanner");
    UpperBanner m;
    m.upperbannerUrl = json_kit::text(json, "upperbanner_url");
    m.upperbannerImg = json_kit::text(json, "upperbanner_img");
    m.sId = json_kit::text(json, "_id");
    return m;
}

Json UpperBanner::toJson() const {
    Json json = Json::object();
    json["upperbanner_url"] = json_kit::write(upperbannerUrl);
    json["upperbanner_img"] = json_kit::write(upperbannerImg);
    json["_id"] = json_kit::write(sId);
    return json;
}

LowerBanner LowerBanner::fromJson(const Json& json) {
    json_kit::expectObject(json, "LowerBanner");
    LowerBanner m;
    m.lowerbannerUrl = json_kit::text(json, "lowerbanner_url");
    m.lowerbannerImg = json_kit::text(json, "lowerbanner_img");
    m.sId = json_kit::text(json, "_id");
    return m;
}

Json LowerBanner::toJson() const {
    Json json = Json::object();
    json["lowerbanner_url"] = json_kit::write(lowerbannerUrl);
    json["lowerbanner_img"] = json_kit::write(lowerbannerImg);
    json["_id"] = json_kit::write(sId);
    return json;
}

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

GetOffersModel GetOffersModel::fromJson(const Json& json) {
    json_kit::expectObject(json, "GetOffersModel");
    GetOffersModel m;
    m.upperbanner = json_kit::modelList<UpperBanner>(json, "upperbanner");
    m.lowerbanner = json_kit::modelList<LowerBanner>(json, "lowerbanner");
    m.sId = json_kit::text(json, "_id");
    m.offer = json_kit::text(json, "offer");
    m.offerUrl = json_kit::text(json, "offerUrl");
    m.createdAt = json_kit::text(json, "created_at");
    m.err = json_kit::model<ErrorModel>(json, "err");
    return m;
}

Json GetOffersModel::toJson() const {
    Json json = Json::object();
    json["upperbanner"] = json_kit::write(upperbanner);
    json["lowerbanner"] = json_kit::write(lowerbanner);
    json["_id"] = json_kit::write(sId);
    json["offer"] = json_kit::write(offer);
    json["offerUrl"] = json_kit::write(offerUrl);
    json["created_at"] = json_kit::write(createdAt);
    json["err"] = json_kit::write(err);
    return json;
}

}  // namespace get_offers_model
