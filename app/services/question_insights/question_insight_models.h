#pragma once
#include "app/core/app_export.h"
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/json_kit.h"

// What the insight cards under a solved question read from the per-question endpoints. Readers
// are strict: a value of the wrong JSON type anywhere they look throws json_kit::ModelReadError,
// and the whole reply counts as failed.
namespace question_insights {

// A short citation that travels with a question's insights (not the full reference of the
// textbook-references service).
struct APP_EXPORT TextbookRef {
    QString book;
    QString chapter;
    QString edition;
    QString page;
    // The edition alone does not make a citation.
    bool isEmpty() const { return book.isEmpty() && chapter.isEmpty() && page.isEmpty(); }
    static TextbookRef fromJson(const Json& json);
};

struct APP_EXPORT QuestionInsights {
    std::optional<QString> correctOption;
    QList<TextbookRef> textbookReferences;
    qint64 totalAttempts = 0;
    double accuracyPct = 0;
    std::optional<QString> difficultyActual;
    std::optional<qint64> avgTimeMs;
    QMap<QString, double> distribution;  // option key → percentage
    // The distribution's keys as the server listed them: the mistakes card breaks ties between
    // equal shares in this order, which the map's sorted keys would lose.
    QStringList distributionOrder;
    std::optional<QString> trapOption;
    std::optional<double> trapPercentage;
    std::optional<double> skipRate;
    std::optional<double> guessRate;
    std::optional<double> guessAccuracyPct;
    std::optional<double> discriminationIndex;

    bool hasTextbookRefs() const { return !textbookReferences.isEmpty(); }
    bool isEmpty() const { return totalAttempts == 0; }
    // Reads the reply's "data" object; nothing when it carries neither insights nor citations.
    static std::optional<QuestionInsights> fromData(const Json& data);
};

struct APP_EXPORT HistoryAttempt {
    QString source;
    std::optional<QString> selectedOption;
    bool isCorrect = false;
    std::optional<qint64> timeSpentMs;
    bool wasGuessed = false;
    std::optional<QDateTime> createdAt;
    static HistoryAttempt fromJson(const Json& json);
};

struct APP_EXPORT MyQuestionHistory {
    QList<HistoryAttempt> attempts;
    qint64 attemptCount = 0;
    std::optional<QString> repeatWrongOption;
    bool improving = false;
    bool isEmpty() const { return attemptCount == 0; }
    static std::optional<MyQuestionHistory> fromData(const Json& data);
};

struct APP_EXPORT DiscussionTopPost {
    QString authorType = QStringLiteral("student");
    QString authorName;
    qint64 upvotes = 0;
    QString bodyPreview;
    bool isAi() const { return authorType == QLatin1String("ai"); }
    bool isFaculty() const { return authorType == QLatin1String("faculty") || authorType == QLatin1String("admin"); }
    static DiscussionTopPost fromJson(const Json& json);
};

struct APP_EXPORT DiscussionPreview {
    bool hasThread = false;
    qint64 postCount = 0;
    bool hasAiAnswer = false;
    bool hasFacultyAnswer = false;
    QList<DiscussionTopPost> topPosts;
    bool isEmpty() const { return !hasThread || postCount == 0; }
    static std::optional<DiscussionPreview> fromData(const Json& data);
};

// The student against peers on the question's topic.
struct APP_EXPORT PeerComparison {
    std::optional<QString> topic;
    bool hasData = false;
    std::optional<double> userAccuracyPct;
    std::optional<double> platformAvgPct;
    std::optional<double> top10PctThreshold;
    qint64 cohortSize = 0;
    static std::optional<PeerComparison> fromData(const Json& data);
};

struct APP_EXPORT RecentWrong {
    QString mcqDisplayId;
    QString questionPreview;
    std::optional<QDateTime> attemptedAt;
    static RecentWrong fromJson(const Json& json);
};

struct APP_EXPORT WrongPatterns {
    QList<RecentWrong> recentWrongQuestions;
    std::optional<QString> topic;
    bool hasPattern = false;
    qint64 windowDays = 14;
    qint64 wrongCountOnTopic = 0;
    qint64 wrongCountOnSubtopic = 0;
    static std::optional<WrongPatterns> fromData(const Json& data);
};

struct APP_EXPORT TopicMasterySnapshot {
    QString topic;
    qint64 attemptedTotal = 0;
    double accuracyPct = 0;
    std::optional<double> mcqAccuracyPct;
    qint64 mcqTotal = 0;
    std::optional<double> mockAccuracyPct;
    qint64 mockTotal = 0;
    std::optional<QDateTime> lastPracticedAt;
    qint64 targetPct = 75;
    double gapToTarget = 0;
    // Nothing unless "has_data" is the boolean true.
    static std::optional<TopicMasterySnapshot> fromData(const Json& data);
};

struct APP_EXPORT RelatedMcq {
    QString mcqDisplayId;
    QString questionPreview;
    static RelatedMcq fromJson(const Json& json);
};

// The list under "related" (empty when absent); always a value.
APP_EXPORT std::optional<QList<RelatedMcq>> relatedMcqsFromData(const Json& data);

}  // namespace question_insights
