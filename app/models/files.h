#pragma once
#include "app/core/app_export.h"
// Renditions of a lecture video: what can be played (Files) and what can be downloaded
// (Download). Two classes with the same four keys.
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

namespace files {

// One playable rendition of a lecture video.
struct APP_EXPORT Files {
    std::optional<QString> quality;
    std::optional<QString> rendition;
    std::optional<QString> link;
    std::optional<QString> sizeShort;

    static Files fromJson(const Json& json);
    Json toJson() const;
};

// One downloadable rendition of a lecture video (the same keys as Files).
struct APP_EXPORT Download {
    std::optional<QString> quality;
    std::optional<QString> rendition;
    std::optional<QString> link;
    std::optional<QString> sizeShort;

    static Download fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace files
