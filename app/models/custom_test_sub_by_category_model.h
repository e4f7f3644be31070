#pragma once
#include "app/core/app_export.h"
// One chapter of a subject in the custom-test pool.
#include "app/models/json_kit.h"

struct APP_EXPORT CustomTestSubByCategoryModel {
    std::optional<QString> sId;
    std::optional<QString> subcategoryName;
    std::optional<QString> description;
    std::optional<qint64> questionCount;
    std::optional<QString> categoryId;

    static CustomTestSubByCategoryModel fromJson(const Json& json);
    Json toJson() const;
};
