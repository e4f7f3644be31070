#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/core/app_export.h"
#include "app/models/json_kit.h"

// The coach's planning and review figures: the smart planner's plan, the textbooks it can
// include, mastery projections, the weekly digest and a mock's debrief.

// The smart planner's plan as the server sent it; its plan view reads inside.
class APP_EXPORT SmartPlanTodayRaw {
public:
    explicit SmartPlanTodayRaw(Json plan) : plan_(std::move(plan)) {}
    QString planId() const;
    Json overview() const;
    Json progress() const;
    std::optional<Json> today() const;
    Json adaptations() const;
    Json upcomingWeek() const;
    const Json& raw() const { return plan_; }

private:
    Json plan_;
};

// What the student asks the smart planner to plan for.
struct APP_EXPORT SmartPlanInputs {
    QDateTime examDate;
    qint64 hoursPerDay = 0;
    qint64 mcqsPerDay = 0;
    qint64 totalMocks = 0;
    qint64 studyDaysPerWeek = 0;
    QList<int> offDays;              // weekday numbers
    QStringList includeTextbooks;    // textbook codes
    Json toJson() const;
};

struct APP_EXPORT AvailableTextbook {
    QString textbookCode, textbookName;
    qint64 chapterCount = 0;
    qint64 matchedTopicsCount = 0;
    static AvailableTextbook fromJson(const Json& item);
};

struct APP_EXPORT TopicProjection {
    QString topicId, topicName;
    double pKnown = 0.0;
    qint64 attemptsNeeded = 0;
    std::optional<qint64> daysToTarget;
    double pCorrectNext = 0.0;
    static TopicProjection fromJson(const Json& topic);
};

struct APP_EXPORT ProjectionsSnapshot {
    double target = 0.0;
    qint64 dailyMcqThroughput = 0;
    std::optional<qint64> daysRemaining;
    std::optional<qint64> daysRequiredBottleneck;
    std::optional<bool> feasible;
    std::optional<QString> bottleneckTopicId;
    double averagePKnown = 0.0;
    QList<TopicProjection> projections;
    static ProjectionsSnapshot fromJson(const Json& reply);
};

// The weekly digest as the server sent it; the digest screen reads inside.
class APP_EXPORT WeeklyDigestRaw {
public:
    explicit WeeklyDigestRaw(Json digest) : digest_(std::move(digest)) {}
    QString startYmd() const;
    QString endYmd() const;
    qint64 days() const;
    Json totals() const;
    Json accuracy() const;
    QList<Json> daily() const;
    Json moodCounts() const;
    QList<Json> topTopics() const;
    qint64 streak() const;
    qint64 bestStreak() const;
    QStringList highlights() const;
    QStringList watchOuts() const;
    QString nextFocus() const;
    const Json& raw() const { return digest_; }

private:
    Json digest_;
};

struct APP_EXPORT MockDebriefTopic {
    QString topicName;
    qint64 attempted = 0;
    qint64 correct = 0;
    double accuracyPct = 0.0;
    QString severity;
    static MockDebriefTopic fromJson(const Json& topic);
};

struct APP_EXPORT MockDebriefResult {
    qint64 raw = 0;
    qint64 attempted = 0;
    double accuracyPct = 0.0;
    double timeMin = 0.0;
    QList<MockDebriefTopic> topicBreakdown;
    QString rankEstimate;
    QStringList fiveThings;
    QString next72Hours, longTermPattern, source;
    static MockDebriefResult fromJson(const Json& debrief);
};
