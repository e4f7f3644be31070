#pragma once
// One answer of a running attempt as the exam stores hold it and the batch save sends it.
#include "app/models/json_kit.h"

struct ExamAnsModel {
    QString userExamId;
    QString questionId;
    QString selectedOption;  // empty when none
    bool attempted = false;
    bool attemptedMarkedForReview = false;
    bool skipped = false;
    bool markedForReview = false;
    QString guess;  // the option value when marked as a guess, else empty
    QString previousSelected;
    bool isSaved = false;
    QString time;
    QString timePerQuestion;
    std::optional<qint64> timeSpentMs;

    // A fresh map on every call; "time_spent_ms" only when set.
    Json toJson() const;
};
