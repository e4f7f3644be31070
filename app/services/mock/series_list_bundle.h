#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/json_kit.h"

// What the server computes for the student around one mock series: the series header with its
// groupings, progress, the next recommended test, per-test standing and topics followed across
// tests. Integers never fail (see seriesInt); a list key holding a non-list throws ModelReadError.
namespace series_list {

// An integer as is, a real truncated, a text parsed as an integer or a real; anything else 0.
APP_EXPORT qint64 seriesInt(const Json& value);

struct APP_EXPORT ServerGrouping {
    QString id;
    QString label;
    QString blurb;
    QString icon;
    QStringList examIds;
    static ServerGrouping fromJson(const Json& json);
};

struct APP_EXPORT SeriesHeader {
    QString name;
    QString subtitle;
    QStringList books;
    QList<ServerGrouping> groupings;
    static SeriesHeader fromJson(const Json& json);
};

struct APP_EXPORT SeriesOverview {
    qint64 completed = 0;
    qint64 total = 0;
    qint64 bestScore = 0;
    qint64 bestScoreTotal = 0;
    qint64 avgScore = 0;
    qint64 bestRank = 0;
    qint64 trendMarksPerTest = 0;
    std::optional<qint64> projectedNext;
    static SeriesOverview fromJson(const Json& json);
};

struct APP_EXPORT SeriesRecommendation {
    QString examId;
    QString examName;
    QString reason;
    std::optional<qint64> readiness;
    static SeriesRecommendation fromJson(const Json& json);
};

struct APP_EXPORT TestAttempt {
    qint64 attemptIndex = 0;
    qint64 score = 0;
    qint64 total = 0;
    qint64 rank = 0;
    static TestAttempt fromJson(const Json& json);
};

// A topic's accuracy within the series (not the practice insights' topic accuracy).
struct APP_EXPORT TopicAccuracy {
    QString name;
    qint64 accuracy = 0;
    static TopicAccuracy fromJson(const Json& json);
};

struct APP_EXPORT TopicRef {
    QString name;
    static TopicRef fromJson(const Json& json);
};

struct APP_EXPORT ReadinessTopic {
    QString name;
    qint64 accuracy = 0;
    QString severity = QStringLiteral("yellow");
    static ReadinessTopic fromJson(const Json& json);
};

struct APP_EXPORT TestReadiness {
    std::optional<qint64> score;
    QList<ReadinessTopic> weakTopics;
    static TestReadiness fromJson(const Json& json);
};

struct APP_EXPORT SeriesTest {
    QString examId;
    qint64 orderIndex = 0;
    QString bookSource;
    QList<TopicRef> topicsCovered;
    qint64 totalQuestions = 0;
    qint64 timeMinutes = 0;
    QString status = QStringLiteral("not_attempted");
    QList<TestAttempt> attempts;
    std::optional<TestAttempt> best;
    std::optional<TopicAccuracy> weakTopic;
    std::optional<TopicAccuracy> strongTopic;
    std::optional<qint64> rankDeltaFromPrev;
    std::optional<TestReadiness> readiness;
    bool isPracticeMode = false;
    QString displayName;
    QString description;
    static SeriesTest fromJson(const Json& json);
};

struct APP_EXPORT CrossTopicPoint {
    qint64 testIndex = 0;
    static CrossTopicPoint fromJson(const Json& json);
};

struct APP_EXPORT CrossTopic {
    QString name;
    QList<CrossTopicPoint> points;
    qint64 firstAccuracy = 0;
    qint64 lastAccuracy = 0;
    QString trend = QStringLiteral("stagnant");
    static CrossTopic fromJson(const Json& json);
};

}  // namespace series_list

struct APP_EXPORT SeriesListBundle {
    series_list::SeriesHeader series;
    std::optional<series_list::SeriesOverview> overview;
    std::optional<series_list::SeriesRecommendation> recommendation;
    QList<series_list::SeriesTest> tests;
    QList<series_list::CrossTopic> crossTopic;
    static SeriesListBundle fromJson(const Json& json);
};
