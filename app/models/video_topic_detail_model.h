#pragma once
#include "app/core/app_export.h"
// A lecture as its detail call returns it.
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

// One lecture as its detail call returns it; the players take the play source from it.
struct APP_EXPORT VideoTopicDetailModel {
    std::optional<QString> topicName;
    std::optional<QString> sId;
    std::optional<qint64> id;
    std::optional<qint64> v;
    std::optional<QString> subcategoryId;
    std::optional<QString> title;
    std::optional<QString> topicId;
    std::optional<QString> description;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> sid;
    std::optional<QString> contentId;
    std::optional<QString> contentType;
    std::optional<QString> videoUrl;
    std::optional<QString> contentUrl;
    std::optional<bool> isCompleted;
    std::optional<bool> isfeatured;
    std::optional<QString> Pdfcontents;
    std::optional<qint64> duration;
    std::optional<QString> thumbnail;
    std::optional<bool> isBookmark;

    static VideoTopicDetailModel fromJson(const Json& json);
    Json toJson() const;
};
