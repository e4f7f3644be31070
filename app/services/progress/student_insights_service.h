#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QList>

#include "app/services/platform/platform_http.h"
#include "app/services/progress/progress_records.h"

// The platform's student-insight endpoints: what helps the student most (the progress
// dashboard), coaching per topic of a mock (the mock report), one topic against peers (the peer
// chip), the topics that changed lately and a short quiz of trap questions (the insight cards).
// Like the dashboard's section clients it never fails towards its caller: signed out, on an
// empty argument, any status but 200, a reply without a "data" object or any error, it answers
// the empty value, and it keeps nothing between calls.
class APP_EXPORT StudentInsightsService {
public:
    explicit StudentInsightsService(PlatformHttp http = PlatformHttp()) : http_(std::move(http)) {}

    // GET "/student/insights/what-helps-you-most".
    QCoro::Task<progress_records::WhatHelpsResult> whatHelpsYouMost() const;
    // POST "/student/insights/mock-coaching" {"topicScores": the list unchanged}; each entry
    // carries "topic_name" and "mock_accuracy". An empty list sends nothing.
    QCoro::Task<progress_records::MockCoachingResult> mockCoaching(QList<Json> topicScores) const;
    // GET "/student/insights/topic/<id>/peer-comparison", the id as one path segment. An empty
    // id sends nothing.
    QCoro::Task<progress_records::PeerComparisonResult> peerComparison(QString topicId) const;
    // GET "/student/insights/recent-changes": the objects of "data"."topics", in order.
    QCoro::Task<QList<Json>> recentChanges() const;
    // GET "/student/insights/trap-quiz?limit=10": a copy of the "data" object (empty object on
    // failure).
    QCoro::Task<Json> trapQuiz() const;

    static constexpr int kTrapQuizLimit = 10;

private:
    PlatformHttp http_;
};
