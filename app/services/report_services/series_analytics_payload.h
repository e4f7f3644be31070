#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QString>

#include "app/models/json_kit.h"

// The student's finished attempts of one mock series and the trends the server worked out
// across them. Every reader takes any JSON value and never fails: a missing or mistyped member
// takes its default (empty text, 0, an empty list, a nested record of defaults); numbers may
// arrive as integers, reals or numeric texts.
namespace series_analytics {

struct APP_EXPORT SeriesMeta {
    qint64 totalMocksAvailable = 0;
    qint64 mocksTaken = 0;
    static SeriesMeta fromJson(const Json& json);
};

struct APP_EXPORT SeriesCounts {
    qint64 correct = 0;
    qint64 wrong = 0;
    qint64 skipped = 0;
    qint64 guessed = 0;
    qint64 total = 0;
    static SeriesCounts fromJson(const Json& json);
};

// One topic in one attempt; accuracy -1 marks a topic the attempt did not have (matrix cells).
struct APP_EXPORT SeriesTopicAcc {
    QString topic;
    qint64 correct = 0;
    qint64 wrong = 0;
    qint64 total = 0;
    double accuracyPct = 0.0;
    static SeriesTopicAcc fromJson(const Json& json);
};

// One finished attempt of the series, in the server's order (earliest first: M1, M2, …).
struct APP_EXPORT SeriesAttempt {
    QString examId;
    QString userExamId;
    QString examName;
    qint64 score = 0;
    qint64 maxScore = 0;
    double accuracyPct = 0.0;
    double scorePct = 0.0;
    qint64 rank = 0;  // 0 or below: no rank
    qint64 avgTimePerQ = 0;
    SeriesCounts counts;
    QList<SeriesTopicAcc> topicBreakdown;
    static SeriesAttempt fromJson(const Json& json);
};

struct APP_EXPORT SeriesTrends {
    QList<double> scorePctSeries;
    QList<double> accuracyPctSeries;
    QList<qint64> rankSeries;
    QList<qint64> avgTimeSeries;
    double improvementPctPerMock = 0.0;
    double projectedNextScorePct = 0.0;
    double projectedM10ScorePct = 0.0;
    static SeriesTrends fromJson(const Json& json);
};

struct APP_EXPORT TopicSeries {
    QString topic;
    QList<double> series;
    double deltaPct = 0.0;
    static TopicSeries fromJson(const Json& json);
};

struct APP_EXPORT SeriesTopicTrends {
    QList<TopicSeries> improving;
    QList<TopicSeries> stagnant;
    QList<TopicSeries> declining;
    static SeriesTopicTrends fromJson(const Json& json);
};

struct APP_EXPORT SectionTrend {
    QString sectionId;
    QString sectionName;
    QList<double> series;
    double deltaPct = 0.0;
    QString trend;  // "improving", "declining", anything else is flat
    static SectionTrend fromJson(const Json& json);
};

struct APP_EXPORT CrossMockPattern {
    QString pattern;
    qint64 affectedMocks = 0;
    double avgAccuracyPct = 0.0;
    QString hint;
    static CrossMockPattern fromJson(const Json& json);
};

struct APP_EXPORT SeriesAnalyticsPayload {
    SeriesMeta series;
    QList<SeriesAttempt> attempts;
    SeriesTrends trends;
    SeriesTopicTrends topicTrends;
    QList<CrossMockPattern> crossMockPatterns;
    QList<SectionTrend> sectionTrends;
    static SeriesAnalyticsPayload fromJson(const Json& json);

    // Whether one of the attempts is the given one.
    bool hasAttempt(const QString& userExamId) const;
};

}  // namespace series_analytics
