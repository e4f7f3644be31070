#include "app/services/question_insights/question_stats_service.h"

#include <QPointer>

#include "app/core/task_starter.h"
#include "app/helpers/end_points.h"
#include "app/services/question_insights/question_insight_request.h"

using namespace json_kit;

QuestionStats QuestionStats::fromJson(const Json& j) {
    QuestionStats s;
    s.avgTimeMs = lenientInt(valueAt(j, "avg_time_ms"));
    if (!valueAt(j, "median_time_ms").is_null()) s.medianTimeMs = lenientInt(valueAt(j, "median_time_ms"));
    if (!valueAt(j, "rank1_time_ms").is_null()) s.rank1TimeMs = lenientInt(valueAt(j, "rank1_time_ms"));
    s.accuracyPercent = int(lenientInt(valueAt(j, "accuracy_percent")));
    s.totalAttempts = int(lenientInt(valueAt(j, "total_attempts")));
    return s;
}

QuestionStatsService::QuestionStatsService(HttpTransport* client, QObject* parent) : QObject(parent), client_(client) {}

QCoro::Task<QuestionStats> QuestionStatsService::get(QString questionId) {
    if (questionId.isEmpty()) co_return QuestionStats{};
    QPointer<QuestionStatsService> self(this);
    auto read = question_insight_request::signedIn();
    const question_insight_request::SignedIn who = co_await std::move(read);
    const QString& token = who.token;
    const QString& account = who.account;
    // Signed out: nothing to ask, and nothing is kept for the next student.
    if (!self || account.isEmpty()) co_return QuestionStats{};
    const QString key = account + QStringLiteral("::") + questionId;
    std::shared_ptr<SharedOutcome<QuestionStats>> outcome = stats_.value(key);
    if (!outcome) {
        outcome = std::make_shared<SharedOutcome<QuestionStats>>();
        stats_.insert(key, outcome);
        startTask("question stats", load(key, questionId, token, outcome));
    }
    auto waiting = SharedOutcome<QuestionStats>::wait(outcome);
    co_return co_await waiting;
}

QCoro::Task<void> QuestionStatsService::load(QString key, QString questionId, QString token,
                                             std::shared_ptr<SharedOutcome<QuestionStats>> outcome) {
    QPointer<QuestionStatsService> self(this);
    const quint64 epoch = epoch_;
    auto fetch = question_insight_request::get(client_, QStringLiteral("/question/") + EndPoints::encodeSegment(questionId) +
                                                            QStringLiteral("/stats"),
                                               token, false, kTimeoutMs);
    const std::optional<Json> data = co_await std::move(fetch);
    // A failed fetch is not kept: the next answered page asks again.
    if (self && !data && self->epoch_ == epoch) self->stats_.remove(key);
    outcome->set(data ? QuestionStats::fromJson(*data) : QuestionStats{});
}

void QuestionStatsService::clearAll() {
    ++epoch_;
    stats_.clear();
}
