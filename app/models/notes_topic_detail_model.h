#pragma once
#include "app/core/app_export.h"
// The detail of a notes topic, read when the reader opens a PDF.
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

// The PDF content behind a content id.
struct APP_EXPORT Contents {
    std::optional<QString> sId;
    std::optional<QString> contentId;
    std::optional<QString> contentType;
    std::optional<QString> contentUrl;
    std::optional<QString> topicId;
    std::optional<QString> subcategoryName;
    std::optional<QString> categoryName;
    std::optional<QString> subcategoryId;
    std::optional<QString> categoryId;
    std::optional<QString> pdfProvider;
    std::optional<QString> pdfCdnUrl;
    std::optional<qint64> pdfCdnVersion;

    static Contents fromJson(const Json& json);
    Json toJson() const;
};

// A notes topic with the content record of its PDF.
struct APP_EXPORT NotesTopicDetailModel {
    std::optional<QString> sid;
    std::optional<QString> topicName;
    std::optional<QString> description;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<Contents> contents;

    static NotesTopicDetailModel fromJson(const Json& json);
    Json toJson() const;
};
