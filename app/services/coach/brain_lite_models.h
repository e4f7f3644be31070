#pragma once
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/core/app_export.h"
#include "app/models/json_kit.h"

// The coach's Lite mode: the student studies from outside sources, logs it by hand, and the
// server turns setup and log into a plan of topics and a weekly summary.

struct APP_EXPORT BrainLiteReadiness {
    qint64 overallPercentage = 0, topicsMastered = 0, topicsStrong = 0, topicsDeveloping = 0, topicsWeak = 0,
           topicsCritical = 0, topicsUntouched = 0, coveragePercentage = 0, universeSize = 0;
    static BrainLiteReadiness fromJson(const Json& o);
};

struct APP_EXPORT BrainLiteStreak {
    qint64 current = 0;
    bool atRisk = false;
    static BrainLiteStreak fromJson(const Json& o);
};

struct APP_EXPORT BrainLiteTask {
    QString taskId;
    QString type = QStringLiteral("reading");
    std::optional<QString> topicId;
    QString topicName, reason;
    qint64 priority = 1;
    qint64 estimatedMinutes = 30;
    qint64 composite = 0;
    QString instructions;
    static BrainLiteTask fromJson(const Json& o);
};

struct APP_EXPORT BrainLiteToday {
    bool needsSetup = false;
    QString date, phase;
    qint64 daysRemaining = 0, dailyMinutes = 0, totalEstimatedMinutes = 0;
    QString planVersionHash;
    QString examName, examType, examDate, subject;
    std::optional<BrainLiteReadiness> readiness;
    std::optional<BrainLiteStreak> streak;
    QList<BrainLiteTask> tasks;
    static BrainLiteToday fromJson(const Json& reply);
    // The student has not set Lite mode up yet: nothing else is read.
    static BrainLiteToday needingSetup();
};

struct APP_EXPORT BrainLiteWeeklyStats {
    qint64 daysStudied = 0, totalMinutes = 0, sessionsCount = 0, topicsTouched = 0, mcqsAttempted = 0;
    std::optional<qint64> mcqAccuracy;
    static BrainLiteWeeklyStats fromJson(const Json& o);
};

struct APP_EXPORT BrainLiteWeeklyTopic {
    QString topicName;
    qint64 minutes = 0, sessions = 0;
    std::optional<QString> lastSelfRating;
    static BrainLiteWeeklyTopic fromJson(const Json& o);
};

struct APP_EXPORT BrainLiteWeekly {
    QString weekStart, weekEnd;
    BrainLiteWeeklyStats stats;
    QList<BrainLiteWeeklyTopic> topTopics;
    QHash<QString, qint64> activityMix;
    QString aiSummary, aiEncouragement;
    QStringList aiNextWeekFocus;
    static BrainLiteWeekly fromJson(const Json& reply);
};

// One entry of the study log. The first five are always given by the caller (absent ids and
// names stay out of the body); the rest are the optional details of a session.
struct APP_EXPORT StudyLogEntry {
    QString activityType;
    std::optional<QString> brainTaskId;
    qint64 durationMinutes = 0;
    std::optional<QString> topicId;
    std::optional<QString> topicName;
    std::optional<QString> source;
    std::optional<QDateTime> startedAt;
    std::optional<QDateTime> endedAt;
    bool timed = false;
    std::optional<QString> selfRating;
    std::optional<qint64> mcqQuestionsAttempted;
    std::optional<qint64> mcqQuestionsCorrect;
    Json toJson() const;
};

// What the Lite setup wizard saves.
struct APP_EXPORT LiteSetup {
    std::optional<QDateTime> examDate;
    QString examName, examType, notificationTime;
    qint64 sessionLengthMinutes = 0;
    double dailyHours = 0.0;
    qint64 studyDaysPerWeek = 0;
    QStringList studySources;
    QString subject;
    std::optional<QString> targetSpeciality;
    Json toJson() const;
};
