#pragma once
#include "app/core/app_export.h"
// One question in the user's spaced review queue. Read leniently: a value of an unexpected kind
// falls back to the member's default and the read never fails.
#include <QDateTime>
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

struct APP_EXPORT ReviewQueueItem {
    QString id;  // "_id", else "id"
    QString userId;
    QString questionId;
    std::optional<QString> examId;
    QString topicName;
    QString subtopicName;
    QString difficulty;
    std::optional<double> easeFactor;  // null unless a number
    qint64 intervalDays = 1;
    qint64 repetitionCount = 0;
    QString enrollmentReason = QStringLiteral("manual");
    std::optional<qint64> initialConfidence;  // null unless a number
    std::optional<QDateTime> dueAt;
    std::optional<QDateTime> lastReviewedAt;
    std::optional<qint64> lastGrade;  // null unless a number
    qint64 totalReviews = 0;
    qint64 correctReviews = 0;
    qint64 lapseCount = 0;
    QString status = QStringLiteral("active");

    static ReviewQueueItem fromJson(const Json& json);
};
