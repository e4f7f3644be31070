/*
 * Moves an exam stream between JSON and PreparingForModel. fromJson and toJson name the same five
 * keys, so a key renamed in one must be renamed in the other or a written stream loses that member
 * when read back.
 */
#include "app/models/preparing_for_model.h"

PreparingForModel PreparingForModel::fromJson(const Json& json) {
    PreparingForModel m;
    m.sId = json_kit::text(json, "_id");
    m.preparingFor = json_kit::text(json, "preparing_for");
    m.createdAt = json_kit::text(json, "created_at");
    m.err = json_kit::model<preparing_for_model::ErrorModel>(json, "err");
    m.checkbox = json_kit::textList(json, "checkbox");
    return m;
}

Json PreparingForModel::toJson() const {
    Json out = Json::object();
    out["_id"] = json_kit::write(sId);
    out["preparing_for"] = json_kit::write(preparingFor);
    out["created_at"] = json_kit::write(createdAt);
    out["err"] = json_kit::write(err);
    out["checkbox"] = json_kit::write(checkbox);
    return out;
}
