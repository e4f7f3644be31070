/*
 * Builds one module's delta from its JSON entry, reading both versions through one strict helper
 * and the flag leniently.
 */
#include "app/services/content_versions/module_delta.h"

namespace {

qint64 versionAt(const Json& object, const char* key) {
    const Json& value = json_kit::valueAt(object, key);
    if (value.is_null()) return 0;
    if (!value.is_number()) throw json_kit::ModelReadError(key, "number", json_kit::kindName(value));
    return json_kit::lenientInt(value);
}

}  // namespace

ModuleDelta ModuleDelta::fromJson(const QString& module, const Json& json) {
    ModuleDelta delta;
    delta.module = module;
    delta.serverVersion = versionAt(json, "server_version");
    delta.localVersion = versionAt(json, "local_version");
    const Json& flag = json_kit::valueAt(json, "has_delta");
    // The type test comes first because get<bool>() throws on a non-boolean; 1 or "true" therefore
    // reads as false.
    delta.hasDelta = flag.is_boolean() && flag.get<bool>();
    return delta;
}
