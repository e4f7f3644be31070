#pragma once
#include "app/services/question_insights/question_insight_client.h"
#include "app/services/question_insights/question_insight_models.h"

// The seven insight cards under a solved or reviewed question, one client each. A screen asks
// several at once for one question and hides the card whose result is nothing. Each keeps the
// answers of the signed-in account for its own time to live.

// Answer distribution, accuracy, difficulty, time, trap option and short citations.
class APP_EXPORT QuestionInsightsService : public QuestionInsightClient<question_insights::QuestionInsights> {
public:
    static constexpr qint64 kTimeToLiveMs = 3600'000;
    explicit QuestionInsightsService(PlatformHttp http = PlatformHttp(), QObject* parent = nullptr);
};

// The student's own attempts at the question.
class APP_EXPORT MyQuestionHistoryService : public QuestionInsightClient<question_insights::MyQuestionHistory> {
public:
    static constexpr qint64 kTimeToLiveMs = 300'000;
    explicit MyQuestionHistoryService(PlatformHttp http = PlatformHttp(), QObject* parent = nullptr);
};

// The student against peers on the question's topic.
class APP_EXPORT PeerCompareService : public QuestionInsightClient<question_insights::PeerComparison> {
public:
    static constexpr qint64 kTimeToLiveMs = 600'000;
    explicit PeerCompareService(PlatformHttp http = PlatformHttp(), QObject* parent = nullptr);
};

// A preview of the question's discussion thread.
class APP_EXPORT DiscussionPreviewService : public QuestionInsightClient<question_insights::DiscussionPreview> {
public:
    static constexpr qint64 kTimeToLiveMs = 90'000;
    explicit DiscussionPreviewService(PlatformHttp http = PlatformHttp(), QObject* parent = nullptr);
};

// The student's recent wrong answers on the question's topic.
class APP_EXPORT WrongPatternsService : public QuestionInsightClient<question_insights::WrongPatterns> {
public:
    static constexpr qint64 kTimeToLiveMs = 600'000;
    explicit WrongPatternsService(PlatformHttp http = PlatformHttp(), QObject* parent = nullptr);
};

// The student's mastery of the question's topic; nothing when the server has no data.
class APP_EXPORT TopicMasterySnapshotService : public QuestionInsightClient<question_insights::TopicMasterySnapshot> {
public:
    static constexpr qint64 kTimeToLiveMs = 600'000;
    explicit TopicMasterySnapshotService(PlatformHttp http = PlatformHttp(), QObject* parent = nullptr);
};

// MCQs related to the question (an empty list is a result too).
class APP_EXPORT RelatedMcqsService : public QuestionInsightClient<QList<question_insights::RelatedMcq>> {
public:
    static constexpr qint64 kTimeToLiveMs = 3600'000;
    explicit RelatedMcqsService(PlatformHttp http = PlatformHttp(), QObject* parent = nullptr);
};
