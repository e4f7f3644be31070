#include "app/services/question_insights/question_stats_service.h"

#include <QPointer>

#include "app/core/task_starter.h"
#include "app/helpers/end_points.h"
#include "app/services/question_insights/question_insight_request.h"

using namespace json_kit;

namespace {

// A number cut toward zero, or a text holding a whole number; anything else is absent.
std::optional<qint64> statsInt(const Json& object, const char* key) {
    const Json& v = valueAt(object, key);
    if (v.is_number()) return lenientInt(v);
    if (!v.is_string()) return std::nullopt;
    bool ok = false;
    const qint64 n = QString::fromStdString(v.get<std::string>()).trimmed().toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

}  // namespace

QuestionStats QuestionStats::fromJson(const Json& j) {
    QuestionStats s;
    s.avgTimeMs = statsInt(j, "avg_time_ms").value_or(0);
    s.medianTimeMs = statsInt(j, "median_time_ms");
    s.rank1TimeMs = statsInt(j, "rank1_time_ms");
    s.accuracyPercent = int(statsInt(j, "accuracy_percent").value_or(0));
    s.totalAttempts = int(statsInt(j, "total_attempts").value_or(0));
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
                                               token, kTimeoutMs, QStringLiteral("QuestionStatsService.get failed: "));
    const question_insight_request::Reply reply = co_await std::move(fetch);
    // The server's verdict is kept for the run, "no statistics" (a 404, an empty reply)
    // included. A time-out, a lost connection or a server fault is no verdict: keeping it would
    // hide the question's figures until the next start, so the next answered page asks again.
    if (self && !reply.definitive && self->epoch_ == epoch) self->stats_.remove(key);
    if (!reply.body) {
        outcome->set(QuestionStats{});
        co_return;
    }
    // No "success" flag is consulted: the figures sit under "data", or at the top of older replies.
    const Json& data = valueAt(*reply.body, "data");
    outcome->set(QuestionStats::fromJson(data.is_object() ? data : *reply.body));
}

void QuestionStatsService::clearAll() {
    ++epoch_;
    stats_.clear();
}
