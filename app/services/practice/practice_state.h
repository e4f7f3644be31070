#pragma once
#include "app/core/app_export.h"
#include <QDateTime>
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

// Where a student stands in the server-side practice session of one exam.
enum class PracticeStatus { notStarted, inProgress, completed };

// "PracticeStatus.notStarted" …
APP_EXPORT QString practiceStatusText(PracticeStatus status);
// "completed" and "in_progress"; anything else is not started.
APP_EXPORT PracticeStatus practiceStatusFromWire(const QString& wire);

// The progress of one practice session, as the server counts it.
struct APP_EXPORT PracticeSessionStats {
    QString sessionId;  // the user-exam id of the practice session
    PracticeStatus status = PracticeStatus::notStarted;
    int totalQuestions = 0;
    int answeredCount = 0;
    int correctCount = 0;
    int wrongCount = 0;
    int bookmarkedCount = 0;
    int errorBookCount = 0;
    std::optional<int> accuracy;  // percent
    int avgTimeSeconds = 0;
    int totalTimeSeconds = 0;
    std::optional<int> resumeQuestionIndex;
    std::optional<QDateTime> lastActiveAt;  // local time
    std::optional<QDateTime> completedAt;   // local time
    QString userExamType = QStringLiteral("All Questions");

    // Throws json_kit::ModelReadError when a count holds something other than a number.
    static PracticeSessionStats fromJson(const Json& json);
    bool operator==(const PracticeSessionStats&) const = default;
};

// The practice state of an exam: its status and, when a session exists, its statistics.
struct APP_EXPORT PracticeState {
    PracticeStatus status = PracticeStatus::notStarted;
    std::optional<PracticeSessionStats> stats;

    // The state of an exam without a session (every failure gives it too).
    static const PracticeState& notStarted();
    // A state that takes the session's own status.
    static PracticeState of(PracticeSessionStats stats);
    bool operator==(const PracticeState&) const = default;
};

// An ISO-8601 date-time in local time (no zone: local; "Z" or an offset: that instant); nothing
// when missing, null or unreadable.
APP_EXPORT std::optional<QDateTime> practiceDateTime(const Json& value);
