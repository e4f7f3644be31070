#pragma once
#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "app/core/app_export.h"
#include "app/models/calibration_bucket.h"
#include "app/models/discussion_post.h"
#include "app/models/json_kit.h"
#include "app/models/review_queue_item.h"
#include "app/models/review_queue_stats.h"
#include "app/models/scheduled_session.h"
#include "app/models/study_plan.h"
#include "app/models/topic_strength.h"

class HttpTransport;
struct HttpReply;

namespace mcq_review {

// The due questions and the two totals that came with them.
struct APP_EXPORT DueReviews {
    QList<ReviewQueueItem> items;
    qint64 totalDue = 0;
    qint64 totalActive = 0;
};

// The confidence calibration of the last days: the buckets, the Brier score when the server has
// one (none before enough answers were rated) and the number of rated answers behind it.
struct APP_EXPORT Calibration {
    QList<CalibrationBucket> buckets;
    std::optional<double> brierScore;
    qint64 sampleSize = 0;
};

// The cohort's time on one question: the average in milliseconds (none when nobody answered it)
// and the number of attempts behind it.
struct APP_EXPORT QuestionTime {
    qint64 n = 0;
    std::optional<qint64> avgMs;
};

struct APP_EXPORT AudioScript {
    QString script;
    qint64 estimatedSeconds = 0;
};

struct APP_EXPORT DiscussionThread {
    Json discussion;  // the thread's own record as sent (null when none)
    QList<DiscussionPost> posts;
    qint64 total = 0;
};

struct APP_EXPORT UpvoteResult {
    bool upvoted = false;
    qint64 upvoteCount = 0;
    bool accepted = false;  // the server answered 200; a refused toggle changed nothing
};

// What a new scheduled session asks for; the topic is sent as typed (an empty one as none), an
// empty day list is a one-time session.
struct APP_EXPORT NewSession {
    QString kind;
    QString topic;
    QList<int> daysOfWeek;  // 0 = Sunday … 6 = Saturday
    QString timeOfDay;      // "HH:MM"
    int estimatedMinutes = 15;
};

}  // namespace mcq_review

// The per-question learning endpoints: the spaced review queue, the study analytics, the AI study
// plan and scheduled sessions, the explanation script, answer confidence and the discussion.
// Holds no state: any number of instances behave the same. A status other than the listed
// success answers the operation's fixed default; a transport failure (after the retries) and a
// body that is not JSON throw, except in the two cached reads, which answer their defaults.
class APP_EXPORT McqReviewApi {
public:
    static constexpr qint64 kTimeoutMs = 30'000;
    static constexpr qint64 kQueueCacheMs = 1800'000;

    // `client`: the HTTP client to send through (not owned); the app's when none is given.
    explicit McqReviewApi(HttpTransport* client = nullptr) : client_(client) {}

    QCoro::Task<mcq_review::DueReviews> getDueReviews() const;
    QCoro::Task<ReviewQueueStats> getReviewStats() const;
    // The updated item for 200 (the stored queue replies are dropped first); none otherwise.
    QCoro::Task<std::optional<ReviewQueueItem>> grade(QString itemId, int ease) const;
    // True when the question joined the queue, false when the server declined it as already
    // queued (409); throws when the request failed otherwise.
    QCoro::Task<bool> enrollManual(QString questionId) const;
    // The number enrolled for 200 (the stored queue replies are dropped first); 0 otherwise.
    QCoro::Task<int> enrollFromAttempt(QString userExamId) const;

    QCoro::Task<mcq_review::Calibration> calibration(int days = 90) const;
    QCoro::Task<QList<TopicStrength>> topicStrength(int days = 90) const;
    QCoro::Task<mcq_review::QuestionTime> questionTimeStats(QString questionId) const;

    // The plan for the calendar date the student picked: sent as that date at midnight UTC, so
    // the server sees the day that was picked whatever the device's zone.
    QCoro::Task<std::optional<study_plan::StudyPlan>> generateStudyPlan(QDate examDate) const;
    QCoro::Task<std::optional<study_plan::StudyPlan>> getActiveStudyPlan() const;
    QCoro::Task<std::optional<study_plan::StudyPlan>> updatePlanItem(QString itemId, QString status) const;

    QCoro::Task<QList<ScheduledSession>> listScheduledSessions() const;
    QCoro::Task<std::optional<ScheduledSession>> createScheduledSession(mcq_review::NewSession session) const;
    QCoro::Task<bool> updateScheduledSession(QString sessionId, Json changes) const;
    QCoro::Task<bool> deleteScheduledSession(QString sessionId) const;

    QCoro::Task<mcq_review::AudioScript> audioExplain(QString questionText, Json options, QString correctOption,
                                                      std::optional<QString> briefExplanation) const;
    QCoro::Task<bool> updateConfidence(QString userAnswerId, int confidence, qint64 timeSpentMs) const;

    QCoro::Task<mcq_review::DiscussionThread> getThread(QString questionId, QString sort = QStringLiteral("top")) const;
    QCoro::Task<std::optional<DiscussionPost>> createPost(QString questionId, QString content,
                                                          std::optional<QString> parentPostId = std::nullopt) const;
    QCoro::Task<bool> reportPost(QString postId, QString reason) const;
    QCoro::Task<mcq_review::UpvoteResult> toggleUpvote(QString postId) const;

    // The body's object, or its "data" member when that is an object; an empty object for any
    // other JSON; throws on a body that is not JSON.
    static Json unwrap(const HttpReply& reply);
    // "2027-03-04T00:00:00.000Z" for 4 March 2027.
    static QString examDateText(QDate date);
    // The body of a new session, members in the order the server documents.
    static Json sessionBody(const mcq_review::NewSession& session);
    // Removes the stored due list and counters, so the next read asks the server.
    static void dropCachedQueue();

private:
    QCoro::Task<HttpReply> send(QByteArray method, QString url, std::optional<Json> body) const;
    QCoro::Task<std::optional<Json>> cachedObject(QString url) const;
    HttpTransport* client_;
};
