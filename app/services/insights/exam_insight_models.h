#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QString>
#include <optional>
#include <stdexcept>

#include "app/models/json_kit.h"

// The replies of the exam insight endpoints. Readers are lenient: a missing or oddly typed
// number is 0 (or absent when optional), a flag is true only for the JSON literal true; a list
// key holding something other than a list fails the whole reply (`InsightReplyError`).
namespace exam_insights {

class APP_EXPORT InsightReplyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The reading rules of these replies, in one place.
namespace read {
// A number's integer part (truncated toward zero); 0 for anything else.
APP_EXPORT qint64 whole(const Json& object, const char* key);
// A number's integer part; absent for anything else.
APP_EXPORT std::optional<qint64> optionalWhole(const Json& object, const char* key);
// True only for the JSON literal true.
APP_EXPORT bool flag(const Json& object, const char* key);
// The text form of any value; `fallback` when missing or null.
QString text(const Json& object, const char* key, const QString& fallback = {});
// The object under `key`; an empty object when missing or null; throws for any other value.
APP_EXPORT Json object(const Json& object, const char* key);
// The object elements of a list (others skipped); empty when missing or null; throws for any
// other value.
APP_EXPORT QList<Json> objects(const Json& object, const char* key);
}  // namespace read

struct APP_EXPORT TopRankRow {
    qint64 rank = 0;
    qint64 score = 0;
    qint64 maxScore = 0;
    QString name;
    static TopRankRow fromJson(const Json& json);
};

struct APP_EXPORT LeaderboardPreview {
    bool available = false;
    qint64 totalAttempters = 0;
    qint64 totalAttempts = 0;
    qint64 avgScore = 0;
    qint64 medianScore = 0;
    qint64 topScore = 0;
    qint64 top10Threshold = 0;
    qint64 maxScore = 0;
    QList<TopRankRow> top3;
    std::optional<qint64> yourBest;
    std::optional<qint64> yourRank;
    static LeaderboardPreview fromJson(const Json& json);
};

struct APP_EXPORT AttemptNarrativeFacts {
    qint64 score = 0;
    qint64 accuracyPct = 0;
    qint64 rank = 0;
    qint64 cohortSize = 0;
    static AttemptNarrativeFacts fromJson(const Json& json);
};

struct APP_EXPORT AttemptNarrative {
    bool available = false;
    bool cached = false;
    QString narrativeText;
    std::optional<AttemptNarrativeFacts> facts;  // only when "facts" is an object
    std::optional<QString> reason;
    static AttemptNarrative fromJson(const Json& json);
};

struct APP_EXPORT CohortSummary {
    qint64 maxScore = 0, avgScore = 0, medianScore = 0, topScore = 0, top10Threshold = 0, totalAttempters = 0, cohortAvgPct = 0;
    static CohortSummary fromJson(const Json& json);
};

struct APP_EXPORT ExamPrediction {
    bool available = false;
    bool insufficientData = false;
    qint64 predictedScoreLow = 0, predictedScoreHigh = 0;
    qint64 predictedRankLow = 0, predictedRankHigh = 0;
    qint64 basePct = 0;
    qint64 readinessPct = 0;
    CohortSummary cohort;
    static ExamPrediction fromJson(const Json& json);
    // What an unavailable reply delivers.
    static ExamPrediction unavailable();
};

struct APP_EXPORT RankImprovementTopic {
    QString topicName;
    qint64 currentPct = 0, targetPct = 0, weightPct = 0, marksToGain = 0;
    static RankImprovementTopic fromJson(const Json& json);
};

struct APP_EXPORT RankImprovement {
    bool available = false;
    bool alreadyAtTop = false;
    qint64 currentBest = 0;
    std::optional<qint64> currentRank;
    qint64 maxScore = 0;
    qint64 targetRank = 0;
    QString targetLabel;
    qint64 targetScoreNeeded = 0;
    qint64 targetMarksGap = 0;
    QList<RankImprovementTopic> plan;
    bool planCoversGap = false;
    qint64 effortMinutes = 0;
    qint64 cohortSize = 0;
    static RankImprovement fromJson(const Json& json);
};

struct APP_EXPORT RetakeRecommendation {
    bool available = false;
    QString recommendation = QStringLiteral("unclear");  // "retake_now", "practice_more", "wait"; else mixed signals
    QString reason;
    std::optional<QString> hint;
    qint64 lastAttemptDaysAgo = 0, lastAttemptAccuracyPct = 0, lastAttemptMaxScore = 0;
    qint64 currentReadinessPct = 0;
    qint64 readinessDeltaPp = 0;
    qint64 mcqsAttemptedInTopics = 0, mcqsCorrectInTopics = 0;
    qint64 errorBookGraduated = 0, errorBookActiveRemaining = 0;
    qint64 predictedRetakeScoreLow = 0, predictedRetakeScoreHigh = 0;
    static RetakeRecommendation fromJson(const Json& json);
};

struct APP_EXPORT ExamStrategy {
    bool available = false;
    bool cached = false;
    QString strategyText;
    qint64 readinessPct = 0;
    std::optional<QString> reason;
    static ExamStrategy fromJson(const Json& json);
};

struct APP_EXPORT SeriesExamRow {
    QString examId;
    QString examName;
    qint64 seriesOrder = 0;
    qint64 maxScore = 0;
    std::optional<qint64> bestScore;
    std::optional<qint64> bestRank;
    bool isFocus = false;
    std::optional<qint64> pct;
    bool attempted() const { return bestScore.has_value(); }
    static SeriesExamRow fromJson(const Json& json);
};

struct APP_EXPORT SeriesProgressSummary {
    qint64 attemptedCount = 0, totalCount = 0, avgPct = 0;
    QString bestExamName;
    QString weakestExamName;
    QString trend = QStringLiteral("flat");  // "improving", "declining", "mixed"; else steady
    static SeriesProgressSummary fromJson(const Json& json);
};

// The display mode callers give the series progress card.
enum class SeriesProgressMode { full, compact };
// "SeriesProgressMode.full" or "SeriesProgressMode.compact".
APP_EXPORT QString seriesProgressModeText(SeriesProgressMode mode);

struct APP_EXPORT SeriesProgress {
    QList<SeriesExamRow> exams;
    SeriesProgressSummary summary;
    static SeriesProgress fromJson(const Json& json);
};

}  // namespace exam_insights
