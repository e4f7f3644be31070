/*
 * Maps the password reset reply to and from JSON, with its error details as a nested model.
 */
#include "app/models/forgot_password_model.h"

ForgotPasswordModel ForgotPasswordModel::fromJson(const Json& json) {
    ForgotPasswordModel m;
    m.message = json_kit::text(json, "message");
    m.token = json_kit::text(json, "token");
    m.error = json_kit::text(json, "error");
    // "err" is a nested object, while "error" above is plain text; they are read independently.
    m.err = json_kit::model<forgot_password_model::ErrorModel>(json, "err");
    return m;
}

Json ForgotPasswordModel::toJson() const {
    Json out = Json::object();
    out["message"] = json_kit::write(message);
    // The output carries the token, so the rule against logging it covers this object too.
    out["token"] = json_kit::write(token);
    out["error"] = json_kit::write(error);
    out["err"] = json_kit::write(err);
    return out;
}
