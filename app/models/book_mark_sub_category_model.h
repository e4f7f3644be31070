#pragma once
#include "app/core/app_export.h"
#include "app/models/json_kit.h"

// One subcategory of bookmarked questions (also a report subcategory).
struct APP_EXPORT BookMarkSubCategoryModel {
    std::optional<QString> subcategoryId;
    std::optional<QString> subcategoryName;
    std::optional<QString> createdAt;
    std::optional<QString> categoryId;
    std::optional<qint64> questionCount;

    static BookMarkSubCategoryModel fromJson(const Json& json);
    Json toJson() const;
};
