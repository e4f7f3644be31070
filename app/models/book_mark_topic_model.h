#pragma once
#include "app/core/app_export.h"
#include "app/models/json_kit.h"

// One topic of bookmarked questions (also a report topic).
struct APP_EXPORT BookMarkTopicModel {
    std::optional<QString> topicId;
    std::optional<QString> topicName;
    std::optional<QString> createdAt;
    std::optional<QString> subcategoryId;
    std::optional<qint64> questionCount;

    static BookMarkTopicModel fromJson(const Json& json);
    Json toJson() const;
};
