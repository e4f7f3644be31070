#pragma once
#include "app/core/app_export.h"
// A chapter (subcategory) of the MCQ bank and the exams it lists.
#include <QList>
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

// One exam listed under a subcategory.
struct APP_EXPORT Examdata {
    std::optional<bool> negativeMarking;
    std::optional<QString> deletedAt;
    std::optional<QString> sId;
    std::optional<QString> examId;
    std::optional<QString> examName;
    std::optional<QString> subcategoryId;
    std::optional<QString> timeDuration;
    std::optional<double> marksDeducted;
    std::optional<qint64> marksAwarded;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<qint64> id;

    static Examdata fromJson(const Json& json);
    Json toJson() const;
};

// A chapter of the MCQ bank with the exams it holds. "examCount" and "isCompleted" are required:
// a subcategory without them fails to read.
struct APP_EXPORT TestSubCategoryModel {
    std::optional<qint64> id;
    std::optional<QString> subcategory_id;
    std::optional<QString> subcategory_name;
    std::optional<QString> categoryId;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> description;
    std::optional<qint64> examCount;
    std::optional<bool> isCompleted;
    std::optional<qint64> userExamCount;
    std::optional<qint64> questionCount;
    std::optional<qint64> practiceAnswersCount;
    std::optional<bool> isAttempt;
    std::optional<QString> sid;
    std::optional<QList<Examdata>> examdata;
    std::optional<qint64> AllTestCount;

    static TestSubCategoryModel fromJson(const Json& json);
    Json toJson() const;
};
