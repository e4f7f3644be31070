/*
 * Maps one exam record to and from JSON under the same seven keys, with the integer id read more
 * leniently than a plain integer member.
 */
#include "app/models/standard_model.h"

#include "app/models/json_kit_ext.h"

StandardModel StandardModel::fromJson(const Json& json) {
    StandardModel m;
    m.sId = json_kit::text(json, "_id");
    // The key is spelled this way in both directions; changing the spelling on one side alone
    // would lose the value on a round trip.
    m.standerdFor = json_kit::text(json, "standerd_for");
    m.preparingId = json_kit::text(json, "preparing_id");
    m.description = json_kit::text(json, "description");
    m.createdAt = json_kit::text(json, "created_at");
    m.updatedAt = json_kit::text(json, "updated_at");
    m.id = json_kit::coercedInteger(json, "id");
    return m;
}

Json StandardModel::toJson() const {
    Json out = Json::object();
    out["_id"] = json_kit::write(sId);
    out["standerd_for"] = json_kit::write(standerdFor);
    out["preparing_id"] = json_kit::write(preparingId);
    out["description"] = json_kit::write(description);
    out["created_at"] = json_kit::write(createdAt);
    out["updated_at"] = json_kit::write(updatedAt);
    out["id"] = json_kit::write(id);
    return out;
}
