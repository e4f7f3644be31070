#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/json_kit.h"

// The mock exams home's bundle and the AI panels of a finished mock. Counts and reals must be
// JSON numbers, objects and lists must be what they say when present; otherwise the reader
// throws ModelReadError and the whole reply is unreadable.

struct APP_EXPORT MockExamPerformance {
    qint64 examsTaken = 0;
    qint64 examsTotal = 0;
    std::optional<double> avgPercent;  // absent while no mock is scored
    std::optional<qint64> bestRank;
    std::optional<qint64> totalCandidates;
    std::optional<double> trendPct;
    static MockExamPerformance fromJson(const Json& json);
};

// The next mock to take.
struct APP_EXPORT MockExamRecommendation {
    QString examPaperId;
    QString title;
    qint64 questionCount = 0;
    qint64 sectionCount = 1;
    qint64 estMinutes = 30;
    QString why;
    // What the exam's own page needs to offer a start, as the paper lists carry it: attempts
    // left (absent from an older server: the page then offers none), the series, the time
    // allowed ("HH:MM:SS") and whether it runs section by section.
    std::optional<qint64> remainingAttempts;
    QString categoryId;
    QString timeDuration;
    bool isSection = false;
    // When a mock still to open does (ISO-8601); empty for one open now.
    QString opensAt;
    static MockExamRecommendation fromJson(const Json& json);
};

struct APP_EXPORT MockExamTrajectory {
    QList<double> points;
    double targetPct = 80;
    QString targetLabel;
    std::optional<double> deltaToTarget;
    static MockExamTrajectory fromJson(const Json& json);
};

struct APP_EXPORT MockExamUpcoming {
    QString examId;  // "exam_id", else "exam_paper_id"
    QString title;
    QString scheduledLabel;
    qint64 questionCount = 0;
    qint64 estMinutes = 30;
    qint64 registeredCount = 0;
    static MockExamUpcoming fromJson(const Json& json);
};

struct APP_EXPORT MockExamWeakTopic {
    QString topic;
    double accuracyPct = 0;
    qint64 wrongCount = 0;
    QString topicId;
    static MockExamWeakTopic fromJson(const Json& json);
};

struct APP_EXPORT MockExamHomeBundle {
    std::optional<MockExamPerformance> performance;
    std::optional<MockExamRecommendation> nextRecommended;
    std::optional<MockExamTrajectory> trajectory;
    QList<MockExamUpcoming> upcoming;
    QList<MockExamWeakTopic> weakTopics;
    static MockExamHomeBundle fromJson(const Json& json);
};

struct APP_EXPORT MockExamDrillBreakdown {
    QString topicName;
    QString topicId;
    qint64 count = 0;
    QStringList questionIds;
    QStringList questionSources;
    static MockExamDrillBreakdown fromJson(const Json& json);
};

// Questions to practise after a mock.
struct APP_EXPORT MockExamPostDrill {
    QStringList questionIds;
    QList<MockExamDrillBreakdown> breakdown;
    qint64 estimatedMinutes = 15;
    static MockExamPostDrill fromJson(const Json& json);
};

struct APP_EXPORT MockExamWhatIfScenario {
    QString title;
    double deltaMarks = 0;
    QString explanation;
    static MockExamWhatIfScenario fromJson(const Json& json);
};

struct APP_EXPORT MockExamWhatIf {
    double currentScore = 0;
    QList<MockExamWhatIfScenario> scenarios;
    QString bestScenarioTitle;
    static MockExamWhatIf fromJson(const Json& json);
};

struct APP_EXPORT MockExamAiSummary {
    QString narrative;
    QString tip;
    static MockExamAiSummary fromJson(const Json& json);
};
