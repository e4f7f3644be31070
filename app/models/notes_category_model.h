/*
 * Declares the record for one notes category, with optional members so that an absent value stays
 * distinct from zero or an empty text.
 */
#pragma once
#include "app/core/app_export.h"
// A category of the notes library.
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

// A category of the notes library with its counts of notes PDFs.
struct APP_EXPORT NotesCategoryModel {
    // Filled from "_id"; the member sid below differs only in the case of one letter and comes
    // from the key "sid".
    std::optional<QString> sId;
    std::optional<QString> categoryId;
    std::optional<QString> categoryName;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    // An integer, unlike the text in subcategoryId, and read from its own key.
    std::optional<qint64> subcategory;
    std::optional<qint64> Notes;
    std::optional<QString> sid;
    std::optional<QString> description;
    std::optional<QString> subcategoryId;
    std::optional<QString> subcategoryName;
    std::optional<QString> topicId;
    std::optional<QString> topicName;
    std::optional<qint64> completedPdfCount;
    std::optional<qint64> progressCount;
    std::optional<qint64> notStart;
    std::optional<qint64> bookmarkPdfCount;
    std::optional<QString> priorityLabel;
    std::optional<QString> priorityColor;

    static NotesCategoryModel fromJson(const Json& json);
    Json toJson() const;
};
