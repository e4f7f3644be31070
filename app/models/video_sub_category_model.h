#pragma once
#include "app/core/app_export.h"
// A subject (subcategory) of the lecture catalogue.
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

// A subject of the lecture catalogue. "completVideoCount" (as the older screens read it) and
// "completedVideoCount" are separate keys; both are held and written.
struct APP_EXPORT VideoSubCategoryModel {
    std::optional<QString> sId;
    std::optional<QString> subcategoryId;
    std::optional<QString> subcategoryName;
    std::optional<QString> topicId;
    std::optional<QString> topicName;
    std::optional<QString> description;
    std::optional<QString> categoryId;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<qint64> video;
    std::optional<qint64> id;
    std::optional<qint64> position;
    std::optional<qint64> v;
    std::optional<qint64> topicCount;
    std::optional<qint64> videoCount;
    std::optional<qint64> completVideoCount;
    std::optional<QString> sid;
    std::optional<qint64> progressCount;
    std::optional<qint64> completedVideoCount;
    std::optional<qint64> notStart;
    std::optional<qint64> bookmarkVideoCount;
    std::optional<qint64> totalDurationSeconds;
    std::optional<QString> priorityLabel;
    std::optional<QString> priorityColor;

    static VideoSubCategoryModel fromJson(const Json& json);
    Json toJson() const;
};
