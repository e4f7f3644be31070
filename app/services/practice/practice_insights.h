#pragma once
#include "app/core/app_export.h"
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/json_kit.h"

// The server-computed practice insights of one exam (and topic accuracy of one chapter). Each
// is read from the whole reply object; a numeric field holding anything but a number throws
// json_kit::ModelReadError, which makes the whole reply unreadable.

namespace practice_insights {

// Predicted score and rank, and the cohort they are measured against.
struct APP_EXPORT ExamPrediction {
    bool available = false;
    bool insufficientData = false;
    std::optional<QString> reason;
    std::optional<double> predictedScoreLow;
    std::optional<double> predictedScoreHigh;
    std::optional<int> predictedRankLow;
    std::optional<int> predictedRankHigh;
    std::optional<int> readinessPct;
    std::optional<int> basePct;
    std::optional<double> cohortMaxScore;
    std::optional<double> cohortAvgScore;
    std::optional<double> cohortTopScore;
    std::optional<double> cohortTop10Threshold;
    std::optional<int> cohortTotalAttempters;

    // Available, with enough data and both ends of the score range: worth a card.
    bool isShowable() const { return available && !insufficientData && predictedScoreLow && predictedScoreHigh; }
    static ExamPrediction fromJson(const Json& json);
};

// Another module that shares topics with this exam.
struct APP_EXPORT RelatedModule {
    QString examId;
    QString examName;
    QStringList sharedTopics;
    int totalQuestions = 0;
    int answeredCount = 0;
    std::optional<int> accuracy;
    static RelatedModule fromJson(const Json& json);
};

struct APP_EXPORT RelatedModulesResult {
    QList<RelatedModule> modules;
    bool isEmpty() const { return modules.isEmpty(); }
    static RelatedModulesResult fromJson(const Json& json);
};

// How practice accuracy compares with the accuracy in timed tests.
struct APP_EXPORT TestGap {
    std::optional<int> practiceAccuracy;
    int practiceAnswered = 0;
    std::optional<int> testAccuracyAvg;
    int testAttemptsCount = 0;
    int testAnswered = 0;
    std::optional<int> gap;  // percentage points
    std::optional<QString> signal;
    bool isShowable() const { return gap.has_value() && signal.has_value(); }
    static TestGap fromJson(const Json& json);
};

// How long the student takes over right and wrong answers.
struct APP_EXPORT TimePattern {
    int sampleSize = 0;
    int avgSeconds = 0;
    int correctAvgSeconds = 0;
    int wrongAvgSeconds = 0;
    std::optional<int> fastCorrectPct;
    static constexpr int kMinSample = 10;
    // Wrong-answer average minus correct-answer average, within one hour either way.
    int gapSeconds() const;
    bool isShowable() const { return sampleSize >= kMinSample; }
    static TimePattern fromJson(const Json& json);
};

struct APP_EXPORT DifficultyBucket {
    QString label;
    int total = 0;
    int correct = 0;
    std::optional<int> accuracy;
    static DifficultyBucket fromJson(const Json& json);
};

struct APP_EXPORT DifficultyBreakdown {
    QList<DifficultyBucket> buckets;
    bool hasAnyData() const;
    static DifficultyBreakdown fromJson(const Json& json);
};

// A group of wrong answers that share one misunderstood concept.
struct APP_EXPORT WeakConceptCluster {
    QString concept_;  // "concept" (a reserved word in C++)
    int wrongCount = 0;
    QString confusion;
    QString studyFocus;
    static WeakConceptCluster fromJson(const Json& json);
};

struct APP_EXPORT WeakConceptsResult {
    QList<WeakConceptCluster> clusters;
    int totalWrong = 0;
    QString generatedBy;
    bool isEmpty() const { return clusters.isEmpty(); }
    static WeakConceptsResult fromJson(const Json& json);
};

// One line of advice with an action ("start", "resume", "practice_wrong", "practice_bookmarked",
// "review_all", "take_test").
struct APP_EXPORT PracticeRecommendation {
    QString tone = QStringLiteral("info");
    QString headline;
    QString body;
    QString actionKey;
    QString actionLabel;
    bool isEmpty() const { return headline.trimmed().isEmpty(); }
    static PracticeRecommendation fromJson(const Json& json);
};

struct APP_EXPORT TopicAccuracy {
    int answered = 0;
    int correct = 0;
    int wrong = 0;
    std::optional<int> accuracy;
    int errorBook = 0;  // questions of the topic in the error book
    static TopicAccuracy fromJson(const Json& json);
    bool operator==(const TopicAccuracy&) const = default;
};

// Accuracy per topic of one chapter, by the catalogue's topic id.
struct APP_EXPORT TopicAccuracyMap {
    QHash<QString, TopicAccuracy> topics;
    // The record stored under exactly this id (no trimming or case folding), else all zero.
    TopicAccuracy lookup(const QString& topicId) const { return topics.value(topicId); }
    static TopicAccuracyMap fromJson(const Json& json);
};

}  // namespace practice_insights
