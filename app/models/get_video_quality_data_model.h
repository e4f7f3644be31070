#pragma once
#include "app/core/app_export.h"
// The renditions of one hosted video: what can be played ("files") and downloaded ("download"),
// with its stream links and thumbnail. Every key is optional; a value of another kind (a size
// sent as a number, a rendition that is not an object) fails the whole read.
//
// Files and Download here are the reply's own records; the lecture model has its own two of the
// same form (files.h), kept as separate types.
#include <QList>
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

namespace get_video_quality_data_model {

// One playable rendition.
struct APP_EXPORT Files {
    std::optional<QString> quality;
    std::optional<QString> rendition;
    std::optional<QString> link;
    std::optional<QString> sizeShort;  // ready to show ("48 MB")

    static Files fromJson(const Json& json);
    Json toJson() const;
};

// One downloadable rendition (the same keys as Files).
struct APP_EXPORT Download {
    std::optional<QString> quality;
    std::optional<QString> rendition;
    std::optional<QString> link;
    std::optional<QString> sizeShort;

    static Download fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace get_video_quality_data_model

struct APP_EXPORT GetVideoQualityDataModel {
    std::optional<QString> thumbnail;
    std::optional<QList<get_video_quality_data_model::Files>> files;
    std::optional<QList<get_video_quality_data_model::Download>> download;
    std::optional<QString> hlsLink;
    std::optional<QString> videoLink;

    static GetVideoQualityDataModel fromJson(const Json& json);
    Json toJson() const;
};
