#pragma once
#include "app/core/app_export.h"
// A recurring study session that the server runs on set days. Read leniently; fails only when
// "days_of_week" is present and not a list.
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

struct APP_EXPORT ScheduledSession {
    QList<qint64> daysOfWeek;  // numbers truncated, texts parsed, anything else 0
    QString id;
    QString kind = QStringLiteral("topic_deep_dive");
    QString topic;
    QString timeOfDay = QStringLiteral("19:00");
    QString timezone = QStringLiteral("Asia/Kolkata");
    std::optional<QDateTime> nextRunAt;
    std::optional<QDateTime> lastRunAt;
    qint64 totalRuns = 0;
    qint64 estimatedMinutes = 15;
    bool notifyViaPush = true;
    QString status = QStringLiteral("active");

    static ScheduledSession fromJson(const Json& json);
};
