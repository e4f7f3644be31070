/*
 * Sets up the seven insight clients, each constructor passing its path suffix, time to live and
 * reader to QuestionInsightClient, which does all the work. The suffix ends the request path, as
 * in "/question/<id>/insights", and the reader's result type must match the class's template
 * argument.
 */
#include "app/services/question_insights/question_insight_services.h"

using namespace question_insights;

QuestionInsightsService::QuestionInsightsService(PlatformHttp http, QObject* parent)
    : QuestionInsightClient(QStringLiteral("insights"), kTimeToLiveMs, &QuestionInsights::fromData, std::move(http), parent) {}

MyQuestionHistoryService::MyQuestionHistoryService(PlatformHttp http, QObject* parent)
    : QuestionInsightClient(QStringLiteral("my-history"), kTimeToLiveMs, &MyQuestionHistory::fromData, std::move(http), parent) {}

PeerCompareService::PeerCompareService(PlatformHttp http, QObject* parent)
    : QuestionInsightClient(QStringLiteral("peer-compare"), kTimeToLiveMs, &PeerComparison::fromData, std::move(http), parent) {}

// Kept for 90 seconds, the shortest of the seven.
DiscussionPreviewService::DiscussionPreviewService(PlatformHttp http, QObject* parent)
    : QuestionInsightClient(QStringLiteral("discussion-preview"), kTimeToLiveMs, &DiscussionPreview::fromData, std::move(http), parent) {}

WrongPatternsService::WrongPatternsService(PlatformHttp http, QObject* parent)
    : QuestionInsightClient(QStringLiteral("wrong-patterns"), kTimeToLiveMs, &WrongPatterns::fromData, std::move(http), parent) {}

// When the reader gives nothing, that too is kept, so the server is not asked again for ten
// minutes.
TopicMasterySnapshotService::TopicMasterySnapshotService(PlatformHttp http, QObject* parent)
    : QuestionInsightClient(QStringLiteral("topic-mastery"), kTimeToLiveMs, &TopicMasterySnapshot::fromData, std::move(http), parent) {}

// The reader is a free function because the result is a bare list.
RelatedMcqsService::RelatedMcqsService(PlatformHttp http, QObject* parent)
    : QuestionInsightClient(QStringLiteral("related"), kTimeToLiveMs, &relatedMcqsFromData, std::move(http), parent) {}
