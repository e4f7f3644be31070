/*
 * Reads and writes the playable and downloadable renditions of a lecture video, two separate types
 * that use the same four keys.
 */
#include "app/models/files.h"

namespace files {

// There is no expectObject call here: json goes straight to json_kit::text, which therefore
// decides what a value that is not an object leads to.
Files Files::fromJson(const Json& json) {
    Files m;
    m.quality = json_kit::text(json, "quality");
    m.rendition = json_kit::text(json, "rendition");
    m.link = json_kit::text(json, "link");
    m.sizeShort = json_kit::text(json, "size_short");
    return m;
}

Json Files::toJson() const {
    Json out = Json::object();
    out["quality"] = json_kit::write(quality);
    out["rendition"] = json_kit::write(rendition);
    out["link"] = json_kit::write(link);
    out["size_short"] = json_kit::write(sizeShort);
    return out;
}

Download Download::fromJson(const Json& json) {
    Download m;
    m.quality = json_kit::text(json, "quality");
    m.rendition = json_kit::text(json, "rendition");
    m.link = json_kit::text(json, "link");
    m.sizeShort = json_kit::text(json, "size_short");
    return m;
}

// Shares no code with Files::toJson, so a key added for both kinds has to be added in four
// methods.
Json Download::toJson() const {
    Json out = Json::object();
    out["quality"] = json_kit::write(quality);
    out["rendition"] = json_kit::write(rendition);
    out["link"] = json_kit::write(link);
    out["size_short"] = json_kit::write(sizeShort);
    return out;
}

}  // namespace files
