/*
 * Declares one topic of the custom-test pool, with its question count and the ids of the chapter
 * and subject it belongs to.
 */
#pragma once
#include "app/core/app_export.h"
// One topic of a chapter in the custom-test pool.
#include "app/models/json_kit.h"

struct APP_EXPORT CustomTestTopicBySubCategoryModel {
    std::optional<QString> sId;
    std::optional<QString> topicName;
    std::optional<QString> description;
    std::optional<qint64> questionCount;
    std::optional<QString> subcategoryId;
    std::optional<QString> categoryId;

    static CustomTestTopicBySubCategoryModel fromJson(const Json& json);
    Json toJson() const;
};
