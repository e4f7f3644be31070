/*
 * Holds a category as optional members, so a count that was not sent can be told apart from a real
 * 0. The conversions go through a field table in the source file, which a new member must join to
 * be read or written.
 */
#pragma once
#include "app/core/app_export.h"
// A category of the lecture catalogue.
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

// A top-level category of the lecture catalogue with the user's progress counts.
struct APP_EXPORT VideoCategoryModel {
    std::optional<QString> sId;
    std::optional<QString> categoryId;
    std::optional<QString> categoryName;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    // This and video are whole numbers, not nested objects or names.
    std::optional<qint64> subcategory;
    std::optional<qint64> video;
    // Not the same as sId, which is read from "_id".
    std::optional<QString> sid;
    std::optional<QString> description;
    std::optional<QString> subcategoryId;
    std::optional<QString> subcategory_name;
    std::optional<QString> topic_id;
    std::optional<QString> topicName;
    std::optional<qint64> progressCount;
    std::optional<qint64> completedVideoCount;
    std::optional<qint64> notStart;
    std::optional<qint64> bookmarkVideoCount;
    std::optional<qint64> totalDurationSeconds;
    std::optional<QString> priorityLabel;
    std::optional<QString> priorityColor;

    static VideoCategoryModel fromJson(const Json& json);
    Json toJson() const;
};
