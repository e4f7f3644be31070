#pragma once
#include "app/core/app_export.h"
// The video-history record of a completed lecture.
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

// The record the server returns when a lecture is marked as completed.
struct APP_EXPORT CreateVideoHistoryModel {
    std::optional<QString> sId;
    std::optional<QString> contentId;
    std::optional<QString> userId;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<qint64> id;
    std::optional<qint64> v;

    static CreateVideoHistoryModel fromJson(const Json& json);
    Json toJson() const;
};
