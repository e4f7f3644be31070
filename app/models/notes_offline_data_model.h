#pragma once
#include "app/core/app_export.h"
// A downloaded notes PDF: one row of the local table "notes_table", read for the offline notes
// lists. Rows are only read through this model; "id" and "annotation_json" are not read.
#include <QString>
#include <QVariantMap>
#include <optional>

struct APP_EXPORT NotesOfflineDataModel {
    std::optional<QString> title;
    std::optional<QString> topicName;
    std::optional<QString> categoryName;
    std::optional<QString> subCategoryName;
    std::optional<QString> titleId;
    std::optional<QString> categoryId;
    std::optional<QString> subCategoryId;
    std::optional<QString> topicId;
    std::optional<QString> notePath;

    // From a selected row; a missing column or NULL leaves a member null, a non-text value fails the
    // read (json_kit::ModelReadError).
    static NotesOfflineDataModel fromMap(const QVariantMap& row);
};
