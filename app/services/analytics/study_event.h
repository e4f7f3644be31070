#pragma once
#include "app/core/app_export.h"
#include <QDateTime>
#include <QString>

#include "app/models/json_kit.h"

// One stretch of study kept on the device until it can be sent.
struct APP_EXPORT StudyEvent {
    QString kind;
    QString contentType;  // "mcq_practice", "mock_exam", …
    QString contentId;
    QDateTime start;
    QDateTime end;
    Json metadata = Json::object();

    // Whole seconds from start to end, truncated (negative when the end lies before the start).
    qint64 durationSec() const;
    // The local calendar day of the start, "yyyy-MM-dd": a session that crosses midnight counts
    // on the day it began.
    QString isoDay() const;
    // The row of "offline_study_events" (not yet synced), column names as keys.
    Json toRowMap() const;
};
