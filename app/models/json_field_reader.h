#pragma once
#include "app/core/app_export.h"
// Reads a model from a JSON object by walking the model's keys once. A model that lists its keys
// as one function of (model, field) hands that list to both this reader and JsonFieldWriter, so
// its reader and writer cannot drift apart, and key runs that several models share can be listed
// in one place. Each member is read by the strict json_kit reader of its type; a member held as
// raw JSON names its reader (json_kit::number or json_kit::map), since the type alone does not
// say which.
#include "app/models/json_kit.h"

class APP_EXPORT JsonFieldReader {
public:
    using RawReader = std::optional<Json> (*)(const Json&, const char*);

    explicit JsonFieldReader(const Json& object) : object_(object) {}

    // The model read from `json` by walking `keys(model, field)`; a value that is not an object
    // fails like json_kit::expectObject, naming `model`.
    template <typename Model, typename Keys>
    static Model read(const Json& json, const char* model, const Keys& keys) {
        json_kit::expectObject(json, model);
        Model m;
        keys(m, JsonFieldReader(json));
        return m;
    }

    void operator()(const char* key, std::optional<QString>& member) const { member = json_kit::text(object_, key); }
    void operator()(const char* key, std::optional<bool>& member) const { member = json_kit::boolean(object_, key); }
    void operator()(const char* key, std::optional<qint64>& member) const { member = json_kit::integer(object_, key); }
    void operator()(const char* key, std::optional<double>& member) const { member = json_kit::real(object_, key); }
    template <typename X>
    void operator()(const char* key, std::optional<QList<X>>& member) const {
        member = json_kit::modelList<X>(object_, key);
    }
    void operator()(const char* key, std::optional<Json>& member, RawReader read) const { member = read(object_, key); }

private:
    const Json& object_;
};
