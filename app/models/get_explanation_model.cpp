#include "app/models/get_explanation_model.h"

GetExplanationModel GetExplanationModel::fromJson(const Json& json) {
    GetExplanationModel m;
    m.text = json_kit::text(json, "text");
    return m;
}

Json GetExplanationModel::toJson() const {
    Json out = Json::object();
    out["text"] = json_kit::write(text);
    return out;
}
