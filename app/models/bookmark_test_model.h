#pragma once
#include "app/core/app_export.h"
#include "app/models/json_kit.h"

namespace bookmark_test_model {

// One test built from bookmarked questions; every key is required.
struct APP_EXPORT TestData {
    std::optional<QString> sId;
    std::optional<QString> testName;
    std::optional<QString> description;
    std::optional<QString> timeDuration;
    std::optional<qint64> questionCount;

    static TestData fromJson(const Json& json);
    Json toJson() const;
};

// The tests the user built from bookmarked questions; both keys are required.
struct APP_EXPORT BookmarkTestModel {
    std::optional<qint64> bookmarkQCount;  // number of bookmarked questions
    std::optional<QList<TestData>> data;

    static BookmarkTestModel fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace bookmark_test_model
