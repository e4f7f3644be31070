#pragma once
#include "app/core/app_export.h"
#include "app/models/json_kit.h"

// One category of bookmarked questions (also a report category). A missing question count is 0.
struct APP_EXPORT BookMarkCategoryModel {
    std::optional<QString> categoryId;
    std::optional<QString> categoryName;
    std::optional<bool> neetSS;
    std::optional<QString> createdAt;
    std::optional<qint64> questionCount = 0;

    static BookMarkCategoryModel fromJson(const Json& json);
    Json toJson() const;
};
