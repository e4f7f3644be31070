#include "app/models/get_settings_data_model.h"

GetSettingsDataModel GetSettingsDataModel::fromJson(const Json& json) {
    GetSettingsDataModel m;
    m.phone = json_kit::text(json, "phone");
    m.email = json_kit::text(json, "email");
    m.sId = json_kit::text(json, "_id");
    m.attempt = json_kit::integer(json, "attempt");
    m.err = json_kit::model<get_settings_data_model::ErrorModel>(json, "err");
    m.hardCopyOff = json_kit::text(json, "hardCopyOff");
    m.hardCopydes = json_kit::text(json, "hardCopydes");
    return m;
}

Json GetSettingsDataModel::toJson() const {
    Json out = Json::object();
    out["phone"] = json_kit::write(phone);
    out["email"] = json_kit::write(email);
    out["_id"] = json_kit::write(sId);
    out["attempt"] = json_kit::write(attempt);
    out["err"] = json_kit::write(err);
    out["hardCopyOff"] = json_kit::write(hardCopyOff);
    out["hardCopydes"] = json_kit::write(hardCopydes);
    return out;
}
