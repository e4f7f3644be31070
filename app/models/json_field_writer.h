#pragma once
#include "app/core/app_export.h"
// Writes a model to a JSON object by walking the same key list that JsonFieldReader reads it by:
// every key, in the list's order, an unset member as null (json_kit::write).
#include "app/models/json_kit.h"

class APP_EXPORT JsonFieldWriter {
public:
    explicit JsonFieldWriter(Json& object) : object_(object) {}

    // The JSON object of `model`, by walking `keys(model, field)`.
    template <typename Model, typename Keys>
    static Json write(const Model& model, const Keys& keys) {
        Json o = Json::object();
        keys(model, JsonFieldWriter(o));
        return o;
    }

    template <typename T>
    void operator()(const char* key, const T& member) const {
        object_[key] = json_kit::write(member);
    }
    // A raw JSON member is written as held, whichever reader read it.
    template <typename T, typename RawReader>
    void operator()(const char* key, const T& member, RawReader) const {
        object_[key] = json_kit::write(member);
    }

private:
    Json& object_;
};
