#pragma once
// The plain values the progress dashboard and the student-insight cards read from the "data"
// object of the platform's progress replies. Each `fromJson` reads one record strictly: a value
// of the wrong JSON type (a number sent as text, say) throws `std::runtime_error`, so the caller
// drops the whole record instead of showing half of it; absent and null values take the field's
// default. They live in a namespace of their own because other modules use some of the same
// names for other things (a topic row of the error book, a coaching topic of the mock report).
#include "app/core/app_export.h"
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/json_kit.h"

namespace progress_records {

enum class WeeklySummaryStatus { notLoaded, ready, skipped, generating, failed };
enum class WeeklySummaryMood { celebrate, encourage, nudge, concern, neutral };
enum class TrajectoryDirection { improving, flat, declining };
enum class PredictionTone { celebrate, encourage, nudge, concern };
enum class TopicStatus { mastered, strong, practising, weak, untouched };
enum class ActionPlanTone { celebrate, encourage, nudge, concern, neutral };

// "TopicStatus.weak" and the like: the enumeration's name, a dot and the enumerator.
APP_EXPORT QString toText(WeeklySummaryStatus value);
APP_EXPORT QString toText(TopicStatus value);

struct APP_EXPORT UserStats {
    int questionsAttempted = 0;
    int accuracyPercent = 0;
    int currentStreakDays = 0;
    int mocksAttempted = 0;
    static UserStats fromJson(const Json& data);
    static UserStats empty() { return {}; }
    bool operator==(const UserStats&) const = default;
};

struct APP_EXPORT ActivityBucket {
    int questionsAnswered = 0;
    int timeSpentMinutes = 0;
    int mocksTaken = 0;
    int videosWatched = 0;
    static ActivityBucket fromJson(const Json& data);
    static ActivityBucket empty() { return {}; }
    bool operator==(const ActivityBucket&) const = default;
};

// Signed change against last week, in whole percent; 0 when absent. A change sent as null has
// no percentage (last week held none of it), so none is shown.
struct APP_EXPORT ActivityDeltas {
    std::optional<int> questionsAnsweredPct = 0;
    std::optional<int> timeSpentMinutesPct = 0;
    std::optional<int> mocksTakenPct = 0;
    std::optional<int> videosWatchedPct = 0;
    static ActivityDeltas fromJson(const Json& data);
    static ActivityDeltas empty() { return {}; }
    bool operator==(const ActivityDeltas&) const = default;
};

struct APP_EXPORT DailyActivityPoint {
    QString date;  // as sent
    int questionsAnswered = 0;
    int mocksTaken = 0;
    int videosWatched = 0;
    static DailyActivityPoint fromJson(const Json& data);
    bool operator==(const DailyActivityPoint&) const = default;
};

struct APP_EXPORT ActivitySummary {
    ActivityBucket week;
    ActivityBucket lastWeek;
    ActivityDeltas deltas;
    QList<DailyActivityPoint> dailySeries;  // the last entry is today
    int streakDays = 0;
    static ActivitySummary fromJson(const Json& data);
    static ActivitySummary empty() { return {}; }
    bool operator==(const ActivitySummary&) const = default;
};

struct APP_EXPORT WeeklyActionItem {
    QString title;
    QString rationale;
    QString kind = QStringLiteral("other");
    static WeeklyActionItem fromJson(const Json& data);
    bool operator==(const WeeklyActionItem&) const = default;
};

struct APP_EXPORT WeeklySummary {
    WeeklySummaryStatus status = WeeklySummaryStatus::notLoaded;
    QString weekStartIso;
    QString weekEndIso;
    QString headline;
    QString summaryText;
    WeeklySummaryMood mood = WeeklySummaryMood::neutral;
    QList<WeeklyActionItem> actionPlan;
    static WeeklySummary fromJson(const Json& data);
    static WeeklySummary notLoaded() { return {}; }
    bool operator==(const WeeklySummary&) const = default;
};

struct APP_EXPORT MockTrajectoryPoint {
    int score = 0;
    int accuracyPct = 0;
    static MockTrajectoryPoint fromJson(const Json& data);
    bool operator==(const MockTrajectoryPoint&) const = default;
};

struct APP_EXPORT MockTrajectoryShape {
    TrajectoryDirection direction = TrajectoryDirection::flat;
    double slope = 0.0;  // signed score points per attempt
    std::optional<int> projectedNext;
    static MockTrajectoryShape fromJson(const Json& data);
    static MockTrajectoryShape empty() { return {}; }
    bool operator==(const MockTrajectoryShape&) const = default;
};

struct APP_EXPORT MockPrediction {
    QString storedRank;
    QString band;
    PredictionTone tone = PredictionTone::encourage;
    int accuracyPct = 0;
    static MockPrediction fromJson(const Json& data);
    // The stored rank when there is one, else the band (which may be empty).
    QString display() const { return storedRank.isEmpty() ? band : storedRank; }
    bool operator==(const MockPrediction&) const = default;
};

struct APP_EXPORT MockTrajectory {
    QList<MockTrajectoryPoint> series;
    MockTrajectoryShape trajectory;
    std::optional<MockPrediction> prediction;  // none also when "prediction" is not an object
    static MockTrajectory fromJson(const Json& data);
    static MockTrajectory empty() { return {}; }
    bool operator==(const MockTrajectory&) const = default;
};

struct APP_EXPORT TopicMasterySummaryCounts {
    int mastered = 0, strong = 0, practising = 0, weak = 0, untouched = 0;
    static TopicMasterySummaryCounts fromJson(const Json& data);
    static TopicMasterySummaryCounts empty() { return {}; }
    bool operator==(const TopicMasterySummaryCounts&) const = default;
};

struct APP_EXPORT TopicMasteryRow {
    QString topicId;
    QString topicName = QStringLiteral("Unknown");
    int totalQuestions = 0;
    int attempted = 0;
    int accuracyPct = 0;
    int coveragePct = 0;
    TopicStatus status = TopicStatus::untouched;
    static TopicMasteryRow fromJson(const Json& data);
    bool operator==(const TopicMasteryRow&) const = default;
};

struct APP_EXPORT TopicMasterySummary {
    TopicMasterySummaryCounts summary;
    int totalTopics = 0;
    QList<TopicMasteryRow> topics;  // in the order received
    static TopicMasterySummary fromJson(const Json& data);
    static TopicMasterySummary empty() { return {}; }
    bool operator==(const TopicMasterySummary&) const = default;
};

// The student's percentile within the cohort on four measures.
struct APP_EXPORT PeerPercentiles {
    int questionsAttempted = 0;
    int accuracyPercent = 0;
    int currentStreakDays = 0;
    int mocksAttempted = 0;
    static PeerPercentiles fromJson(const Json& data);
    static PeerPercentiles empty() { return {}; }
    // The largest of the four.
    int headlinePercentile() const;
    // "accuracy", "volume", "streak" or "mocks": the first measure in that order that reaches
    // the headline percentile, so ties go to accuracy.
    QString headlineLabel() const;
    bool operator==(const PeerPercentiles&) const = default;
};

struct APP_EXPORT PeerSnapshot {
    QString cohortLabel;
    int cohortSize = 0;
    PeerPercentiles percentiles;
    static PeerSnapshot fromJson(const Json& data);
    static PeerSnapshot empty() { return {}; }
    bool operator==(const PeerSnapshot&) const = default;
};

struct APP_EXPORT CorrelationOverall {
    int deltaPct = 0;           // signed, in points
    double correlationR = 0.0;  // the correlation coefficient
    QString recommendation;
    static CorrelationOverall fromJson(const Json& data);
    static CorrelationOverall empty() { return {}; }
    bool operator==(const CorrelationOverall&) const = default;
};

struct APP_EXPORT CorrelationTopicRow {
    QString topicName = QStringLiteral("Unknown");
    int mcqAttempted = 0;
    static CorrelationTopicRow fromJson(const Json& data);
    bool operator==(const CorrelationTopicRow&) const = default;
};

// A topic suggested for reading.
struct APP_EXPORT CorrelationInsightRow {
    QString topicName = QStringLiteral("Unknown");
    int mcqAccuracyPct = 0;
    int readingCoveragePct = 0;
    static CorrelationInsightRow fromJson(const Json& data);
    bool operator==(const CorrelationInsightRow&) const = default;
};

struct APP_EXPORT NotesCorrelation {
    QList<CorrelationTopicRow> topics;
    CorrelationOverall overall;
    QList<CorrelationInsightRow> topToRead;
    static NotesCorrelation fromJson(const Json& data);
    static NotesCorrelation empty() { return {}; }
    // True when some topic has 3 or more MCQs attempted.
    bool hasUsefulData() const;
    bool operator==(const NotesCorrelation&) const = default;
};

struct APP_EXPORT ActionPlanStep {
    QString title;
    QString rationale;
    QString kind = QStringLiteral("other");
    QString deepLink;  // the link the step opens
    int estimatedMinutes = 0;
    static ActionPlanStep fromJson(const Json& data);
    // "≈ 25 min", "≈ 1h", "≈ 1h 30m"; empty for 0 or less.
    QString estimatedHint() const;
    bool operator==(const ActionPlanStep&) const = default;
};

struct APP_EXPORT ActionPlan {
    ActionPlanTone tone = ActionPlanTone::encourage;
    QString headline;
    QList<ActionPlanStep> steps;
    std::optional<QDateTime> generatedAt;
    static ActionPlan fromJson(const Json& data);
    static ActionPlan empty() { return {}; }
    bool hasSteps() const { return !steps.isEmpty(); }
    bool operator==(const ActionPlan&) const = default;
};

struct APP_EXPORT WhatHelpsResult {
    std::optional<int> avgAccuracy;
    int topicsWithData = 0;
    std::optional<QString> bestCombination;
    std::optional<int> bestCombinationAvg;
    QStringList insightStrings;
    static WhatHelpsResult fromJson(const Json& data);
    static WhatHelpsResult empty() { return {}; }
    bool hasData() const { return avgAccuracy || bestCombination || !insightStrings.isEmpty(); }
    bool operator==(const WhatHelpsResult&) const = default;
};

struct APP_EXPORT CoachingTip {
    QString action;
    QString message;
    bool operator==(const CoachingTip&) const = default;
};

struct APP_EXPORT CoachingTopic {
    QString topicName;
    int mockAccuracy = 0;
    QList<CoachingTip> tips;
    bool operator==(const CoachingTopic&) const = default;
};

struct APP_EXPORT MockCoachingResult {
    QList<CoachingTopic> coaching;
    static MockCoachingResult fromJson(const Json& data);
    static MockCoachingResult empty() { return {}; }
    bool operator==(const MockCoachingResult&) const = default;
};

struct APP_EXPORT PeerComparisonResult {
    std::optional<int> percentile;
    QString summary;
    static PeerComparisonResult fromJson(const Json& data);
    static PeerComparisonResult empty() { return {}; }
    bool operator==(const PeerComparisonResult&) const = default;
};

}  // namespace progress_records
