#pragma once
#include "app/core/app_export.h"
// A category of the MCQ bank and of the mock catalogue.
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

// One level of the MCQ bank or mock catalogue: a subject or exam category with its counts and
// progress flags. "Neet_SS", "INISS_ET" and "isSeries" fall back to their defaults when missing or
// null, so a written map always carries a boolean under them.
struct APP_EXPORT TestCategoryModel {
    std::optional<qint64> id;
    std::optional<QString> categoryId;
    std::optional<QString> categoryName;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<qint64> subcategory;
    std::optional<qint64> Test;
    std::optional<qint64> examCount;
    std::optional<qint64> userExamCount;
    std::optional<qint64> questionCount;
    std::optional<qint64> practiceAnswersCount;
    std::optional<QString> sid;
    std::optional<QString> description;
    std::optional<bool> neetSS = true;
    std::optional<bool> inissET = false;
    std::optional<QString> sId;
    std::optional<bool> isAttempt;
    std::optional<bool> isSeries = false;
    std::optional<bool> isCompleted;
    std::optional<qint64> AllTestCount;
    std::optional<QString> categoryType;
    std::optional<QString> subtitle;
    std::optional<QString> priorityLabel;
    std::optional<QString> priorityColor;

    static TestCategoryModel fromJson(const Json& json);
    Json toJson() const;
};
