#pragma once
#include "app/core/app_export.h"
// One answer of a running attempt as the exam stores hold it and the batch save sends it.
#include "app/models/json_kit.h"

struct APP_EXPORT ExamAnsModel {
    QString userExamId;
    QString questionId;
    QString selectedOption;  // empty when none
    bool attempted = false;
    bool attemptedMarkedForReview = false;
    bool skipped = false;
    bool markedForReview = false;
    QString guess;  // the option value when marked as a guess, else empty
    std::optional<QString> previousSelected;  // written as null when absent
    bool isSaved = false;
    QString time;
    QString timePerQuestion;
    std::optional<qint64> timeSpentMs;

    // A fresh map on every call, keys in the wire order; "previousSelected" is null when absent and
    // "time_spent_ms" is written only when set.
    Json toJson() const;
};
