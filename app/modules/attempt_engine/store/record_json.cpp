/*
 * Converts the optional moments and text lists of the attempt records to and from JSON.
 */
#include "app/modules/attempt_engine/store/record_json.h"

namespace record_json {

Json instant(const std::optional<IsoInstant>& at) { return at ? Json(json_kit::toStd(at->toIso())) : Json(nullptr); }

std::optional<IsoInstant> instantAt(const Json& object, const char* key) {
    const Json& v = json_kit::valueAt(object, key);
    // A number or other non-text value gives none here and does not throw, unlike the list reader
    // below.
    return v.is_string() ? IsoInstant::parse(json_kit::toQString(v.get<std::string>())) : std::nullopt;
}

QStringList textForms(const Json& object, const char* key) {
    const Json& v = json_kit::valueAt(object, key);
    if (v.is_null()) return {};
    if (!v.is_array()) throw json_kit::ModelReadError(key, "array", json_kit::kindName(v));
    QStringList out;
    // Elements may be of mixed types; each is turned into text, and order and duplicates are kept.
    for (const Json& e : v) out.append(json_kit::textForm(e));
    return out;
}

Json texts(const QStringList& list) {
    Json out = Json::array();
    for (const QString& s : list) out.push_back(json_kit::toStd(s));
    return out;
}

}  // namespace record_json
