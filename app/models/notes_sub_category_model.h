/*
 * Declares the record for one subject of the notes library; its optional members keep a missing
 * count apart from a count of zero.
 */
#pragma once
#include "app/core/app_export.h"
// A subject (subcategory) of the notes library.
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

// A subject of the notes library. Its completed count is "completPdfCount" (sic).
struct APP_EXPORT NotesSubCategoryModel {
    // Comes from "_id", while sid comes from "sid" and the integer id from "id": three separate
    // values that are easy to mix up.
    std::optional<QString> sId;
    std::optional<QString> subcategoryId;
    std::optional<QString> subcategoryName;
    std::optional<QString> categoryId;
    std::optional<qint64> position;
    std::optional<qint64> id;
    std::optional<qint64> v;
    std::optional<qint64> topicCount;
    std::optional<qint64> Notes;
    // The category record calls its count completedPdfCount, so code that handles both types
    // cannot share the name.
    std::optional<qint64> completPdfCount;
    std::optional<qint64> progressCount;
    std::optional<qint64> notStart;
    std::optional<qint64> bookmarkPdfCount;
    std::optional<QString> topicId;
    std::optional<QString> topicName;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> description;
    std::optional<QString> sid;
    std::optional<QString> priorityLabel;
    std::optional<QString> priorityColor;

    static NotesSubCategoryModel fromJson(const Json& json);
    Json toJson() const;
};
