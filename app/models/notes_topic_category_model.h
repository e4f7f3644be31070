#pragma once
#include "app/core/app_export.h"
// A chapter (topic category) of the notes library.
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

// A chapter of the notes library. Its factory also keeps "thumbnail" when it is an object (the AI
// thumbnail record); the writer leaves it out, so it does not survive a write and read.
struct APP_EXPORT NotesTopicCategoryModel {
    std::optional<QString> sId;
    std::optional<QString> subcategoryId;
    std::optional<QString> subcategoryName;
    std::optional<QString> categoryId;
    std::optional<qint64> position;
    std::optional<qint64> id;
    std::optional<qint64> v;
    std::optional<qint64> topicCount;
    std::optional<qint64> Notes;
    std::optional<QString> topicId;
    std::optional<QString> topicName;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> description;
    std::optional<QString> sid;
    std::optional<qint64> pdfCount;
    std::optional<qint64> completPdfCount;
    std::optional<qint64> progressCount;
    std::optional<qint64> notStart;
    std::optional<qint64> bookmarkPdfCount;
    std::optional<QString> priorityLabel;
    std::optional<QString> priorityColor;
    std::optional<Json> thumbnail;

    static NotesTopicCategoryModel fromJson(const Json& json);
    Json toJson() const;

    // Entries of the thumbnail record; null when there is none. A non-text value fails like a
    // mistyped key in a reader.
    std::optional<QString> aiDominantColor() const;
    std::optional<QString> aiThumbnailLandscape() const;
};
