/*
 * Holds a chapter as optional fields, so a value that is absent stays distinct from zero or empty
 * text; the conversions live in the matching .cpp.
 */
#pragma once
#include "app/core/app_export.h"
// A chapter (topic category) of the lecture catalogue.
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

// A chapter of the lecture catalogue.
struct APP_EXPORT VideoTopicCategoryModel {
    std::optional<QString> sId;
    std::optional<QString> subcategoryId;
    std::optional<QString> subcategoryName;
    std::optional<QString> categoryId;
    std::optional<qint64> position;
    std::optional<qint64> id;
    std::optional<qint64> v;
    std::optional<qint64> topicCount;
    // Spelled like its JSON key, unlike topicId in the sibling models; shared code that names
    // topicId will not compile against this struct.
    std::optional<QString> topic_id;
    std::optional<QString> topicName;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> description;
    std::optional<QString> sid;
    std::optional<qint64> video;
    std::optional<qint64> videoCount;
    // Has its own key apart from completedVideoCount, so setting one does not update the other.
    std::optional<qint64> completVideoCount;
    std::optional<qint64> progressCount;
    std::optional<qint64> completedVideoCount;
    std::optional<qint64> notStart;
    std::optional<qint64> bookmarkVideoCount;
    std::optional<QString> priorityLabel;
    std::optional<QString> priorityColor;

    static VideoTopicCategoryModel fromJson(const Json& json);
    Json toJson() const;
};
