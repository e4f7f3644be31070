/*
 * Reads and writes the error record key by key. The code stays raw Json, while message and params
 * are optional, and toJson writes all three keys even when these are unset.
 */
#include "app/models/reply_error_model.h"

namespace reply_error_model {

ErrorModel ErrorModel::fromJson(const Json& json) {
    ErrorModel m;
    m.code = json_kit::any(json, "code");
    m.message = json_kit::text(json, "message");
    m.params = json_kit::map(json, "params");
    return m;
}

Json ErrorModel::toJson() const {
    Json out = Json::object();
    out["code"] = json_kit::write(code);
    out["message"] = json_kit::write(message);
    out["params"] = json_kit::write(params);
    return out;
}

}  // namespace reply_error_model
