#include "app/models/error_message_model.h"

ErrorMessageModel ErrorMessageModel::fromJson(const Json& json) {
    ErrorMessageModel m;
    m.error = json_kit::text(json, "error");
    m.message = json_kit::text(json, "message");
    return m;
}

Json ErrorMessageModel::toJson() const {
    Json out = Json::object();
    out["error"] = json_kit::write(error);
    out["message"] = json_kit::write(message);
    return out;
}
