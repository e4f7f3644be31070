#pragma once
#include "app/core/app_export.h"
// A lecture downloaded for offline viewing: one row of the local table "video_table".
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

// The row holds texts only. The table's "id" is numbered on insert and "topicName" stays NULL for
// rows written from this model, so neither is read nor written here.
struct APP_EXPORT VideoOfflineDataModel {
    std::optional<QString> title;
    std::optional<QString> categoryName;
    std::optional<QString> subCategoryName;
    std::optional<QString> titleId;
    std::optional<QString> categoryId;
    std::optional<QString> subCategoryId;
    std::optional<QString> topicId;
    std::optional<QString> videoPath;

    // The eight columns in the order the row is written.
    static const QStringList& columns();
    // From a selected row; other columns are ignored, a non-text value fails the read.
    static VideoOfflineDataModel fromMap(const QVariantMap& row);
    // All eight columns; an unset member is an invalid QVariant, which an insert stores as NULL.
    QVariantMap toMap() const;
};
