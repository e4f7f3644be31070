#pragma once
#include "app/core/app_export.h"
#include "app/models/json_kit.h"

// One attempt of an exam with the number of questions bookmarked in it.
struct APP_EXPORT BookMarkExamListModel {
    std::optional<QString> userExamId;
    std::optional<Json> isAttemptcount;  // integer or real, as received
    std::optional<QString> examName;
    std::optional<qint64> bookmarksCount;

    static BookMarkExamListModel fromJson(const Json& json);
    Json toJson() const;
};
