/*
 * Reads a sign-in reply from JSON into optional members and writes it back under the same five
 * keys.
 */
#include "app/models/login_with_phone_model.h"

LoginWithPhoneModel LoginWithPhoneModel::fromJson(const Json& json) {
    LoginWithPhoneModel m;
    m.message = json_kit::text(json, "message");
    m.token = json_kit::text(json, "token");
    m.error = json_kit::text(json, "error");
    m.isActive = json_kit::boolean(json, "isActive");
    m.err = json_kit::model<login_with_phone_model::ErrorModel>(json, "err");
    return m;
}

Json LoginWithPhoneModel::toJson() const {
    Json out = Json::object();
    out["message"] = json_kit::write(message);
    // The token goes out in full, so the written JSON must stay out of logs just as the model
    // does.
    out["token"] = json_kit::write(token);
    out["error"] = json_kit::write(error);
    out["isActive"] = json_kit::write(isActive);
    out["err"] = json_kit::write(err);
    return out;
}
