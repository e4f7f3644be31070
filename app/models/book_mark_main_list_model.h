#pragma once
#include "app/core/app_export.h"
#include "app/models/json_kit.h"

// One exam in the list of bookmarked questions by exam.
struct APP_EXPORT BookMarkMainListModel {
    std::optional<QString> examId;
    std::optional<bool> negativeMarking;
    std::optional<QString> examName;
    std::optional<QString> subcategoryId;
    std::optional<QString> subcategoryName;
    std::optional<QString> categoryId;
    std::optional<QString> categoryName;
    std::optional<QString> topicId;
    std::optional<QString> topicName;
    std::optional<QString> timeDuration;
    std::optional<Json> marksDeducted;  // integer or real, as received
    std::optional<Json> marksAwarded;  // integer or real, as received
    std::optional<QString> createdAt;
    std::optional<qint64> attemptcount;

    static BookMarkMainListModel fromJson(const Json& json);
    Json toJson() const;
};
