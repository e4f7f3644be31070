/*
 * Fetches the cohort statistics and the distribution note of a question, and lets callers that ask
 * for the same key wait on one shared outcome. An ask first looks in the maps; on a miss it
 * registers an outcome, starts a load task and waits, and the load fills the outcome when the
 * reply is in. Failures end as empty values, and a failed load leaves nothing behind in the maps.
 * The epoch number ties each load to the maps as they were when it began, so a load begun before
 * clearAll cannot touch entries made after it.
 */
#include "app/modules/shared_attempt/store/question_insight_service.h"

#include <QPointer>
#include <QUrl>

#include "app/core/task_starter.h"
#include "app/helpers/end_points.h"
#include "app/helpers/http/http_transport.h"
#include "app/helpers/http/resilient_future.h"
#include "app/modules/shared_attempt/store/shared_attempt_log.h"
#include "app/services/storage/secure_token_store.h"

using namespace json_kit;

QuestionStats QuestionStats::fromJson(const Json& j) {
    QuestionStats s;
    s.avgTimeMs = lenientInt(valueAt(j, "avg_time_ms"));
    // A null leaves the optional unset, which a reader can tell from a time of 0; the same goes
    // for rank 1.
    if (!valueAt(j, "median_time_ms").is_null()) s.medianTimeMs = lenientInt(valueAt(j, "median_time_ms"));
    if (!valueAt(j, "rank1_time_ms").is_null()) s.rank1TimeMs = lenientInt(valueAt(j, "rank1_time_ms"));
    s.accuracyPercent = int(lenientInt(valueAt(j, "accuracy_percent")));
    s.totalAttempts = int(lenientInt(valueAt(j, "total_attempts")));
    return s;
}

DistributionInsight DistributionInsight::fromJson(const Json& j) {
    DistributionInsight d;
    d.headline = textForm(valueAt(j, "headline"));
    d.body = textForm(valueAt(j, "body"));
    // An empty tone is not copied, so the default "info" stays.
    if (const QString tone = textForm(valueAt(j, "tone")); !tone.isEmpty()) d.tone = tone;
    d.generatedBy = textForm(valueAt(j, "generated_by"));
    return d;
}

QuestionInsightService::QuestionInsightService(HttpTransport* client, QObject* parent) : QObject(parent), client_(client) {}

// Gives the payload object, or nullopt when there is no token, the status is not 200, the body is
// not an object, a required success flag is not true, or the request throws.
QCoro::Task<std::optional<Json>> QuestionInsightService::get(QString path, bool needsSuccessFlag) {
    auto read = SecureTokenStore::instance().readToken();
    const std::optional<QString> token = co_await std::move(read);
    if (!token || token->isEmpty()) co_return std::nullopt;
    HttpRequest request;
    request.url = QUrl(EndPoints::api(path));
    request.headers = HttpHeaders{{"Content-Type", "application/json"}};
    request.headers.set(QStringLiteral("Authorization"), *token);
    HttpTransport* client = client_ ? client_ : &HttpTransport::current();
    try {
        auto call = ResilientFuture::sendOnce([client, request] { return client->start(request); }, kTimeoutMs);
        const HttpReply reply = co_await std::move(call);
        if (reply.statusCode != 200) co_return std::nullopt;
        const Json body = parse(reply.body);
        if (!body.is_object()) co_return std::nullopt;
        if (needsSuccessFlag && valueAt(body, "success") != true) co_return std::nullopt;
        const Json& data = valueAt(body, "data");
        // The payload may be wrapped or bare: {"data": {...}} yields the inner object, while a
        // body without an object under "data" is returned whole.
        co_return data.is_object() ? data : body;
    } catch (const std::exception& e) {
        qCWarning(lcSharedAttempt).noquote() << "question insight request failed:" << e.what();
        co_return std::nullopt;
    }
}

QCoro::Task<QuestionStats> QuestionInsightService::stats(QString questionId) {
    if (questionId.isEmpty()) co_return QuestionStats{};
    std::shared_ptr<SharedOutcome<QuestionStats>> outcome = stats_.value(questionId);
    if (!outcome) {
        outcome = std::make_shared<SharedOutcome<QuestionStats>>();
        // Registered before the load starts: later asks find it at once, and a load that fails
        // quickly has an entry to remove.
        stats_.insert(questionId, outcome);
        startTask("question stats", loadStats(questionId, outcome));
    }
    auto waiting = SharedOutcome<QuestionStats>::wait(outcome);
    co_return co_await waiting;
}

QCoro::Task<void> QuestionInsightService::loadStats(QString questionId, std::shared_ptr<SharedOutcome<QuestionStats>> outcome) {
    // Turns null if the service is destroyed during the wait. The outcome is held through the
    // parameter and does not depend on the service.
    QPointer<QuestionInsightService> self(this);
    // Example: a load starts at epoch 0, clearAll moves on to 1, and a new ask registers the same
    // id. If the old load then fails, the mismatch keeps it from removing the new entry.
    const quint64 epoch = epoch_;
    auto fetch = get(QStringLiteral("/question/") + EndPoints::encodeSegment(questionId) + QStringLiteral("/stats"), false);
    const std::optional<Json> data = co_await std::move(fetch);
    // A failed fetch is not kept: the next answered page asks again.
    if (self && !data && self->epoch_ == epoch) self->stats_.remove(questionId);
    // Set after the map is tidied, so a waiter that asks again on an empty result does not meet
    // the failed entry.
    outcome->set(data ? QuestionStats::fromJson(*data) : QuestionStats{});
}

QCoro::Task<DistributionInsight> QuestionInsightService::distributionInsight(QString questionId, QString letter) {
    // Done before the key is built, so "b" and "B" share one note and one request, under a key
    // such as "q7|B".
    letter = letter.toUpper();
    if (questionId.isEmpty() || letter.isEmpty()) co_return DistributionInsight{};
    const QString key = questionId + QLatin1Char('|') + letter;
    if (const auto kept = notes_.constFind(key); kept != notes_.constEnd()) co_return *kept;
    // Finished notes and running requests live in separate maps; this one holds only the running
    // ones.
    std::shared_ptr<SharedOutcome<DistributionInsight>> outcome = notesInFlight_.value(key);
    if (!outcome) {
        outcome = std::make_shared<SharedOutcome<DistributionInsight>>();
        notesInFlight_.insert(key, outcome);
        startTask("distribution insight", loadInsight(questionId, letter, outcome));
    }
    auto waiting = SharedOutcome<DistributionInsight>::wait(outcome);
    co_return co_await waiting;
}

QCoro::Task<void> QuestionInsightService::loadInsight(QString questionId, QString letter,
                                                      std::shared_ptr<SharedOutcome<DistributionInsight>> outcome) {
    QPointer<QuestionInsightService> self(this);
    const quint64 epoch = epoch_;
    // Must be built exactly as in distributionInsight, or the in-flight entry would never be
    // removed.
    const QString key = questionId + QLatin1Char('|') + letter;
    auto fetch = get(QStringLiteral("/question/") + EndPoints::encodeSegment(questionId) +
                         QStringLiteral("/distribution-insight?selected=") + QString::fromLatin1(QUrl::toPercentEncoding(letter)),
                     true);
    const std::optional<Json> data = co_await std::move(fetch);
    const DistributionInsight note = data ? DistributionInsight::fromJson(*data) : DistributionInsight{};
    // Under another epoch the in-flight entry may belong to a newer request, so both maps are left
    // alone.
    if (self && self->epoch_ == epoch) {
        self->notesInFlight_.remove(key);
        if (data) self->notes_.insert(key, note);
    }
    outcome->set(note);
}

// Drops the maps' hold on the outcomes only. Running loads and their waiters share ownership, so
// they still finish; the raised epoch stops those loads from writing here.
void QuestionInsightService::clearAll() {
    ++epoch_;
    stats_.clear();
    notes_.clear();
    notesInFlight_.clear();
}
