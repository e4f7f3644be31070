/*
 * Fetches the note on one answer option of a question and keeps it per account. get looks in
 * notes_, then in inFlight_, and starts load only when both miss; callers with the same key
 * meanwhile share one SharedOutcome. load files a found note and passes the result to the waiters.
 * clearAll raises epoch_, which stops older loads from touching the maps.
 */
#include "app/services/question_insights/distribution_insight_service.h"

#include <QPointer>
#include <QUrl>

#include "app/core/task_starter.h"
#include "app/helpers/end_points.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/services/question_insights/question_insight_request.h"

using namespace json_kit;

DistributionInsight DistributionInsight::fromJson(const Json& j) {
    DistributionInsight d;
    d.headline = textForm(valueAt(j, "headline"));
    d.body = textForm(valueAt(j, "body"));
    // A missing or empty tone leaves the struct's default in place.
    if (const QString tone = textForm(valueAt(j, "tone")); !tone.isEmpty()) d.tone = tone;
    d.generatedBy = textForm(valueAt(j, "generated_by"));
    return d;
}

DistributionInsightService::DistributionInsightService(HttpTransport* client, QObject* parent) : QObject(parent), client_(client) {}

QCoro::Task<DistributionInsight> DistributionInsightService::get(QString questionId, QString letter) {
    // Done before the key is built, so "b" and "B" share one note and one request.
    letter = letter.toUpper();
    if (questionId.isEmpty() || letter.isEmpty()) co_return DistributionInsight{};
    // The service can be destroyed during the await below, so self is tested before any member is
    // used.
    QPointer<DistributionInsightService> self(this);
    auto read = question_insight_request::signedIn();
    const question_insight_request::SignedIn who = co_await std::move(read);
    const QString& token = who.token;
    const QString& account = who.account;
    if (!self || account.isEmpty()) co_return DistributionInsight{};
    // Account "u1", question "42" and letter "b" give "u1::42|B"; the account part keeps one
    // user's notes from another.
    const QString key = account + QStringLiteral("::") + questionId + QLatin1Char('|') + letter;
    if (const auto kept = notes_.constFind(key); kept != notes_.constEnd()) co_return *kept;
    std::shared_ptr<SharedOutcome<DistributionInsight>> outcome = inFlight_.value(key);
    if (!outcome) {
        outcome = std::make_shared<SharedOutcome<DistributionInsight>>();
        // Registered before the task starts: if load finished within startTask, a later insert
        // would leave a completed entry behind.
        inFlight_.insert(key, outcome);
        startTask("distribution insight", load(key, questionId, letter, token, outcome));
    }
    auto waiting = SharedOutcome<DistributionInsight>::wait(outcome);
    co_return co_await waiting;
}

QCoro::Task<void> DistributionInsightService::load(QString key, QString questionId, QString letter, QString token,
                                                   std::shared_ptr<SharedOutcome<DistributionInsight>> outcome) {
    QPointer<DistributionInsightService> self(this);
    // Taken before the await, so a clearAll during the request shows up as a difference
    // afterwards.
    const quint64 epoch = epoch_;
    // Bounded like one try of the HTTP wrapper: a server that never answers would otherwise hold
    // the key's shared request, and every later ask for that option, forever.
    auto fetch = question_insight_request::get(client_,
                                               QStringLiteral("/question/") + EndPoints::encodeSegment(questionId) +
                                                   QStringLiteral("/distribution-insight?selected=") +
                                                   QString::fromLatin1(QUrl::toPercentEncoding(letter)),
                                               token, resilient_http_shim::kTimeoutMs, QString());
    const question_insight_request::Reply reply = co_await std::move(fetch);
    // The note sits at the top level of the reply, beside "success"; a refusal is silent and is
    // not kept, so the next ask tries again.
    const bool found = reply.body && valueAt(*reply.body, "success") == Json(true);
    // Only a JSON true counts as success; 1 or "true" gives the empty note.
    const DistributionInsight note = found ? DistributionInsight::fromJson(*reply.body) : DistributionInsight{};
    // After clearAll the same key may belong to a newer request, which an older load must not
    // remove.
    if (self && self->epoch_ == epoch) {
        self->inFlight_.remove(key);
        if (found) self->notes_.insert(key, note);
    }
    // Outside the check, so waiters get their answer even after clearAll or the service's
    // destruction.
    outcome->set(note);
}

void DistributionInsightService::clearAll() {
    ++epoch_;
    notes_.clear();
    // Drops only the map's references; running loads and their waiters hold their own, and the
    // next get sends a new request.
    inFlight_.clear();
}
