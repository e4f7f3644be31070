#pragma once
// Replies that the shared layer hands on without reading their members: the screens that show
// them read what they need from `data`. Each is still its own type, so a store cannot hold one
// reply where another is expected, and a reader refuses anything but a JSON object.
#include "app/models/json_kit.h"

template <typename Self>
struct HeldReplyModel {
    Json data = Json::object();

    static Self fromJson(const Json& json) {
        json_kit::expectObject(json, Self::kName);
        Self model;
        model.data = json;
        return model;
    }
    Json toJson() const { return data; }
    // A text member of the reply, or nothing when it is absent or not a text.
    std::optional<QString> textAt(const char* key) const { return json_kit::lenientText(data, key); }
};

#define PELSKORA_HELD_REPLY_MODEL(Name) \
    struct Name : HeldReplyModel<Name> { static constexpr const char* kName = #Name; }
