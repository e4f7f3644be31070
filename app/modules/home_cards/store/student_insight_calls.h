#pragma once
#include <QCoroTask>
#include <QList>
#include <QString>
#include <functional>

#include "app/core/app_export.h"

#include "app/models/json_kit.h"
#include "app/services/platform/platform_http.h"

// The four student-insight calls the insight cards make, each answering the reply's "data" (an
// empty object or list on any failure: the cards then take no space). The progress screen's
// insights service can stand in for `overHttp` by filling the four functions.
struct APP_EXPORT StudentInsightCalls {
    std::function<QCoro::Task<Json>(Json topicScores)> mockCoaching;
    std::function<QCoro::Task<QList<Json>>()> recentChanges;
    std::function<QCoro::Task<Json>(int limit)> trapQuiz;
    std::function<QCoro::Task<Json>(QString topicId)> peerComparison;

    // The endpoints under "/student/insights/" through the platform HTTP wrapper.
    static StudentInsightCalls overHttp(PlatformHttp http = PlatformHttp());
};
