#pragma once
#include "app/core/app_export.h"
#include "app/models/json_kit.h"

// One exam of a category, subcategory or topic with its bookmarked-question counts.
struct APP_EXPORT BookMarkByExamListModel {
    std::optional<QString> examId;
    std::optional<QString> examName;
    std::optional<QString> topicId;
    std::optional<QString> categoryId;
    std::optional<QString> instruction;
    std::optional<qint64> bookmarkCount;
    std::optional<qint64> questionCount;

    static BookMarkByExamListModel fromJson(const Json& json);
    Json toJson() const;
};
