/*
 * Carries the recall requests to the server and hands back the records of vozaza_models. Each
 * request goes through call, which sends it, unwraps the payload and leaves the status for the
 * caller to judge; reviews and session ends pass through queuedPost, which hands an undelivered
 * write to the offline queue. The day's queue is cached per target, and callers that ask during a
 * request share one VozazaDailyFlight. An accepted review or recorded study activity clears that
 * cache. Statistics are also mirrored in the preferences, so that watchStats can show the last
 * known figures before the fetch ends.
 */
#include "app/modules/recall/store/vozaza_service.h"

#include <QTimer>
#include <QLoggingCategory>
#include <QUrl>
#include <atomic>

#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/helpers/end_points.h"
#include "app/helpers/http/http_errors.h"
#include "app/helpers/http/idempotency_key.h"
#include "app/services/progress/student_activity.h"
#include "app/services/storage/preferences.h"
#include "app/services/sync/offline_queue.h"

Q_LOGGING_CATEGORY(lcVozaza, "pelskora.recall")

namespace {

const QString kVozazaBase = QStringLiteral("/vozaza");

Json vozazaTextList(const QStringList& list) {
    Json out = Json::array();
    for (const QString& s : list) out.push_back(s.toStdString());
    return out;
}

void vozazaLog(const char* prefix, const std::exception& e) {
    qCDebug(lcVozaza).noquote() << QString::fromLatin1(prefix) + QString::fromUtf8(e.what());
}

}  // namespace

// The result or error must be in the flight before this runs, because waiters read it once
// resumed. The list is emptied as it is taken, so no handle is resumed twice.
void VozazaDailyFlight::finish() {
    finished = true;
    const QList<std::coroutine_handle<>> waiting = std::exchange(waiters, {});
    // Resumed from the event loop, so a waiter that finishes never runs inside another's frame.
    for (std::coroutine_handle<> h : waiting) QTimer::singleShot(0, [h] { h.resume(); });
}

// items_reviewed is derived, not stored: 7 correct and 3 wrong give 10. Mastered items are
// reported beside that sum and not added to it.
Json VozazaSessionEnd::toJson() const {
    return Json{{"session_id", sessionId.toStdString()},
                {"items_reviewed", correct + wrong},
                {"items_correct", correct},
                {"items_wrong", wrong},
                {"items_mastered", mastered},
                {"modes_used", vozazaTextList(modesUsed)},
                {"topics_covered", vozazaTextList(topicsCovered)},
                {"sources_covered", vozazaTextList(sourcesCovered)},
                {"duration_seconds", durationSeconds}};
}

VozazaService::VozazaService(PlatformHttp http, QObject* parent) : QObject(parent), http_(std::move(http)) {
    // The day's queue counts what is due and mastered, which answers and cards studied elsewhere move.
    StudentActivity::follow(this, StudentActivity::Kind::activityRecorded, [this] { daily_.clear(); });
}

// Accepts a reply with or without an envelope: {"data": {"total": 3}} and {"total": 3} both give
// {"total": 3}. A body that is not an object gives none, and a "data" that is neither null nor an
// object throws.
std::optional<Json> VozazaService::payloadOf(const QByteArray& body) {
    Json json = json_kit::parse(body);
    if (!json.is_object()) return std::nullopt;
    const Json& data = json_kit::valueAt(json, "data");
    if (data.is_null()) return json;
    if (!data.is_object()) throw json_kit::ModelReadError("data", "object", json_kit::kindName(data));
    return data;
}

// The arguments are taken by value because the coroutine frame must own them across the wait;
// references to a caller's temporaries would dangle.
QCoro::Task<VozazaService::Reply> VozazaService::call(QByteArray method, QString path, std::optional<Json> body, HttpHeaders headers,
                                                     qint64 timeoutMs) {
    PlatformRequest request = method == "GET" ? PlatformRequest::get(kVozazaBase + path, timeoutMs)
                                              : PlatformRequest::post(kVozazaBase + path, body ? PlatformHttp::encode(*body) : QByteArray(), timeoutMs);
    request.headers = std::move(headers);
    auto send = http_.send(std::move(request));
    const std::optional<HttpReply> reply = co_await std::move(send);
    if (!reply) throw TimeOutFailure(QUrl(EndPoints::api(kVozazaBase + path)));
    Reply out;
    // The status is kept for failures too, with an empty payload. A 200 can also come without a
    // payload when its body is not an object, hence the double test in the callers.
    out.status = reply->statusCode;
    // A reply that is not a success is never read.
    if (out.status == 200 || out.status == 201) out.payload = payloadOf(reply->body);
    co_return out;
}

QCoro::Task<std::optional<VozazaService::Reply>> VozazaService::queuedPost(QString path, Json body, QString tag, QString key) {
    // Unique per write, so that two offline reviews of one item are both replayed in order; every
    // send of this write (its retries, the queue's replay) carries it.
    static std::atomic<qint64> sequence{0};
    // Up to 1000 writes in the same millisecond get different keys: at 1700000000000 ms with the
    // sequence at 7, the key ends in ":1700000000000007".
    const QString idempotency = key + QLatin1Char(':') + QString::number(Clock::nowMs() * 1000 + (sequence++ % 1000));
    bool undeliverable = false;
    try {
        auto send = call("POST", path, body, IdempotencyKey::on({}, idempotency));
        Reply reply = co_await std::move(send);
        // An answer below 500 is the server's decision and goes to the caller, a 404 included; a
        // 503 counts as undelivered and is queued like a lost connection.
        if (reply.status < 500) co_return reply;
        undeliverable = true;
    } catch (const TransportFailure&) {
        undeliverable = true;
    }
    if (undeliverable) {
        // The caller gets none whether or not the queue accepted the write, so none means "not
        // delivered now"; a write that could not be queued shows only in the log.
        try {
            OfflineQueue::instance().enqueue(idempotency, QueuedMethod::post, tag, QUrl(EndPoints::api(kVozazaBase + path), QUrl::StrictMode), body,
                                             IdempotencyKey::on(OfflineQueue::signedHeaders(), idempotency));
        } catch (const std::exception& e) {
            vozazaLog("VozazaService could not queue a write: ", e);
        }
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<VozazaDaily>> VozazaService::fetchDailyRaw(int target) {
    if (http_.token().isEmpty()) co_return std::nullopt;
    // Percent-encoded, as any value put into a path or query is: outside text must not reshape the URL.
    auto fetch = call("GET", QStringLiteral("/daily?target=") + PlatformHttp::q(QString::number(target)));
    const Reply reply = co_await std::move(fetch);
    if (reply.status != 200 || !reply.payload) co_return std::nullopt;
    co_return VozazaDaily::fromJson(*reply.payload);
}

// Makes the one request that the callers of a target share. It must reach finish() on every path,
// or the waiters stay suspended for good, which is why even unknown exceptions are caught and
// stored.
QCoro::Task<void> VozazaService::runDaily(int target, std::shared_ptr<VozazaDailyFlight> flight) {
    QPointer<VozazaService> self(this);
    try {
        auto fetch = fetchDailyRaw(target);
        flight->result = co_await std::move(fetch);
    } catch (...) {
        flight->error = std::current_exception();
    }
    if (self) {
        auto it = self->daily_.find(target);
        // The entry may have been cleared during the wait, or replaced by a newer request for the
        // same target. This answer may then be out of date, so it goes to its own waiters but not
        // into the cache.
        if (it != self->daily_.end() && it->flight == flight) {
            // A failed request leaves nothing behind, so the next caller asks again.
            if (flight->error) self->daily_.erase(it);
            else *it = DailyEntry{Clock::nowMs(), flight->result, nullptr};
        }
    }
    flight->finish();
}

QCoro::Task<std::optional<VozazaDaily>> VozazaService::fetchDaily(int target) {
    std::shared_ptr<VozazaDailyFlight> flight;
    auto it = daily_.find(target);
    if (it != daily_.end() && it->flight) {
        flight = it->flight;
    } else if (it != daily_.end() && Clock::nowMs() - it->storedAtMs < kDailyCacheMs) {
        std::optional<VozazaDaily> stored = it->queue;
        co_return stored;
    } else {
        flight = std::make_shared<VozazaDailyFlight>();
        // The entry goes in first: a QCoro task starts running at once, and runDaily stores its
        // answer only if it finds this flight in daily_.
        daily_.insert(target, DailyEntry{Clock::nowMs(), std::nullopt, flight});
        startTask(QStringLiteral("vozaza daily queue"), runDaily(target, flight));
    }
    // runDaily may have ended already, for example without a token. finish() has then run, and
    // nothing would resume a waiter added now.
    if (!flight->finished) {
        VozazaDailyFlight::Wait wait{flight};
        co_await wait;
    }
    // From here on only the flight is used, not the service, which may be gone after the wait.
    // Each waiter gets the same error or its own copy of the result.
    if (flight->error) std::rethrow_exception(flight->error);
    std::optional<VozazaDaily> shared = flight->result;
    co_return shared;
}

QCoro::Task<std::optional<QString>> VozazaService::startSession() {
    if (http_.token().isEmpty()) co_return std::nullopt;
    auto send = call("POST", QStringLiteral("/session/start"));
    const Reply reply = co_await std::move(send);
    if ((reply.status != 200 && reply.status != 201) || !reply.payload) co_return std::nullopt;
    const Json& id = json_kit::valueAt(*reply.payload, "session_id");
    if (id.is_null()) co_return std::nullopt;
    co_return json_kit::textForm(id);
}

// The default result, with ok false, covers a missing token, a refusal, an error, a write left to
// the offline queue and an accepted review without a payload. So ok false does not prove that the
// review was lost.
QCoro::Task<VozazaReviewResult> VozazaService::review(QString itemId, VozazaMode mode, VozazaRating rating, qint64 timeSpentMs, bool correct) {
    if (http_.token().isEmpty()) co_return VozazaReviewResult{};
    const Json body{{"item_id", itemId.toStdString()},
                    {"rating", vozazaRatingWire(rating).toStdString()},
                    {"time_spent_ms", timeSpentMs},
                    {"mode_used", vozazaModeWire(mode).toStdString()},
                    {"was_correct", correct}};
    // Taken before the wait so that the cache is touched only if the service still exists
    // afterwards; the activity is recorded either way.
    QPointer<VozazaService> self(this);
    try {
        auto send = queuedPost(QStringLiteral("/review"), body, QStringLiteral("vozaza_review"), QStringLiteral("vozaza_review:") + itemId);
        const std::optional<Reply> reply = co_await std::move(send);
        if (!reply || reply->status != 200) co_return VozazaReviewResult{};
        // The server took the review, whatever the shape of its answer: the queue it counted is gone.
        if (self) self->daily_.clear();
        StudentActivity::instance().recordActivity();
        if (!reply->payload) co_return VozazaReviewResult{};
        co_return VozazaReviewResult::fromJson(*reply->payload);
    } catch (const std::exception& e) {
        vozazaLog("VozazaService.review error: ", e);
    }
    co_return VozazaReviewResult{};
}

// True only when the server accepted the end now; false also covers a write handed to the offline
// queue.
QCoro::Task<bool> VozazaService::endSession(VozazaSessionEnd end) {
    if (http_.token().isEmpty()) co_return false;
    auto send = queuedPost(QStringLiteral("/session/end"), end.toJson(), QStringLiteral("vozaza_session_end"),
                           QStringLiteral("vozaza_end:") + end.sessionId);
    const std::optional<Reply> reply = co_await std::move(send);
    co_return reply && reply->status == 200;
}

QCoro::Task<std::optional<SessionAiSummary>> VozazaService::fetchSessionSummary(QString sessionId) {
    if (http_.token().isEmpty()) co_return std::nullopt;
    try {
        // Percent-encoded, as any value put into a path or query is: outside text must not reshape the URL.
        auto fetch = call("GET", QStringLiteral("/session/") + PlatformHttp::seg(sessionId) + QStringLiteral("/summary"), std::nullopt, {},
                          kSummaryWaitMs);
        const Reply reply = co_await std::move(fetch);
        if (reply.status == 200 && reply.payload && json_kit::valueAt(*reply.payload, "ok") == true)
            co_return SessionAiSummary::fromJson(*reply.payload);
    } catch (const std::exception& e) {
        vozazaLog("VozazaService.fetchSessionSummary error: ", e);
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<TeachEvaluation>> VozazaService::evaluateTeach(QString itemId, QString transcript) {
    if (http_.token().isEmpty()) co_return std::nullopt;
    try {
        auto send = call("POST", QStringLiteral("/teach/evaluate"), Json{{"item_id", itemId.toStdString()}, {"transcript", transcript.toStdString()}});
        const Reply reply = co_await std::move(send);
        if (reply.status == 200 && reply.payload && json_kit::valueAt(*reply.payload, "ok") == true)
            co_return TeachEvaluation::fromJson(*reply.payload);
    } catch (const std::exception& e) {
        vozazaLog("VozazaService.evaluateTeach error: ", e);
    }
    co_return std::nullopt;
}

// The mirror is only a copy for the next early display, so a failure to store it is swallowed and
// does not spoil the fetched figures.
void VozazaService::writeMirror(const VozazaStats& stats) {
    try {
        http_.preferences().setString(kStatsCacheKey, QString::fromStdString(stats.toJson().dump()));
    } catch (...) {
    }
}

// Empty, unparsable or misshapen text gives none, so a damaged mirror merely means that there is
// nothing to show before the fetch.
std::optional<VozazaStats> VozazaService::cachedStats() const {
    try {
        const QString text = http_.preferences().getString(kStatsCacheKey).value_or(QString());
        if (text.isEmpty()) return std::nullopt;
        const Json json = json_kit::parse(text.toUtf8());
        if (!json.is_object()) return std::nullopt;
        return VozazaStats::fromJson(json);
    } catch (...) {
    }
    return std::nullopt;
}

// Errors pass to the caller. The mirror is written only once the reply has been read, so a
// malformed one leaves the last good figures in place.
QCoro::Task<std::optional<VozazaStats>> VozazaService::fetchStats() {
    if (http_.token().isEmpty()) co_return std::nullopt;
    QPointer<VozazaService> self(this);
    auto fetch = call("GET", QStringLiteral("/stats"));
    const Reply reply = co_await std::move(fetch);
    if (reply.status != 200 || !reply.payload) co_return std::nullopt;
    const VozazaStats stats = VozazaStats::fromJson(*reply.payload);
    if (self) self->writeMirror(stats);
    co_return stats;
}

// Once owner is destroyed, neither function is called again. With a stored mirror the listener can
// run before this call returns, because the task starts at once.
void VozazaService::watchStats(QObject* owner, std::function<void(const VozazaStats&)> listener, std::function<void()> unread) {
    startTask(QStringLiteral("vozaza stats watch"), watch(QPointer<QObject>(owner), std::move(listener), std::move(unread)));
}

QCoro::Task<void> VozazaService::watch(QPointer<QObject> owner, std::function<void(const VozazaStats&)> listener, std::function<void()> unread) {
    QPointer<VozazaService> self(this);
    // The listener may run twice, first with the mirror and then with the fresh figures. It is
    // called untested and must not be empty, while unread may be. owner is checked again after
    // each step because it can be destroyed inside the listener or during the wait.
    if (const auto mirrored = cachedStats(); mirrored && owner) listener(*mirrored);
    if (!owner) co_return;  // the listener left after the first event: no fetch
    std::optional<VozazaStats> fresh;
    try {
        auto fetch = fetchStats();
        fresh = co_await std::move(fetch);
    } catch (const std::exception& e) {
        qCDebug(lcVozaza).noquote() << QStringLiteral("VozazaService.watchStats fetch failed: ") + QString::fromUtf8(e.what());
    }
    if (!owner) co_return;
    // unread is called even after mirrored figures were shown: an error, a missing token and a
    // refused request all end there.
    if (fresh) listener(*fresh);
    else if (unread) unread();
}

// An empty list stands for failure as well as for no data. key and logPrefix are plain pointers
// used after the wait, so what they point to must outlive it, as string literals do.
template <typename T>
QCoro::Task<QList<T>> VozazaService::fetchList(QString path, const char* key, const char* logPrefix) {
    if (http_.token().isEmpty()) co_return QList<T>{};
    try {
        auto fetch = call("GET", path);
        const Reply reply = co_await std::move(fetch);
        if (reply.status == 200 && reply.payload) co_return vozaza_read::objects<T>(*reply.payload, key);
    } catch (const std::exception& e) {
        vozazaLog(logPrefix, e);
    }
    co_return QList<T>{};
}

QCoro::Task<QList<VozazaTopicStat>> VozazaService::fetchByTopic() {
    return fetchList<VozazaTopicStat>(QStringLiteral("/stats/by-topic"), "topics", "VozazaService.fetchByTopic error: ");
}
QCoro::Task<QList<VozazaSourceStat>> VozazaService::fetchBySource() {
    return fetchList<VozazaSourceStat>(QStringLiteral("/stats/by-source"), "sources", "VozazaService.fetchBySource error: ");
}
QCoro::Task<QList<VozazaModeStat>> VozazaService::fetchByMode() {
    return fetchList<VozazaModeStat>(QStringLiteral("/stats/by-mode"), "modes", "VozazaService.fetchByMode error: ");
}
QCoro::Task<QList<VozazaTrendPoint>> VozazaService::fetchTrend() {
    return fetchList<VozazaTrendPoint>(QStringLiteral("/stats/trend"), "weeks", "VozazaService.fetchTrend error: ");
}

// The hours are bare numbers and not objects, so fetchList does not fit; one entry of the wrong
// kind discards the whole list.
QCoro::Task<QList<int>> VozazaService::fetchByHour() {
    if (http_.token().isEmpty()) co_return QList<int>{};
    try {
        auto fetch = call("GET", QStringLiteral("/stats/by-hour"));
        const Reply reply = co_await std::move(fetch);
        if (reply.status == 200 && reply.payload) co_return vozaza_read::hours(*reply.payload);
    } catch (const std::exception& e) {
        vozazaLog("VozazaService.fetchByHour error: ", e);
    }
    co_return QList<int>{};
}

QCoro::Task<std::optional<VozazaSummary>> VozazaService::fetchVozazaSummary() {
    if (http_.token().isEmpty()) co_return std::nullopt;
    try {
        auto fetch = call("GET", QStringLiteral("/summary"));
        const Reply reply = co_await std::move(fetch);
        if (reply.status == 200 && reply.payload) co_return VozazaSummary::fromJson(*reply.payload);
    } catch (const std::exception& e) {
        vozazaLog("VozazaService.fetchVozazaSummary error: ", e);
    }
    co_return std::nullopt;
}

// None marks a failure, as in fetchVozazaSummary, so a reply without groups stays distinct from
// one that could not be fetched.
QCoro::Task<std::optional<CrossSourceLinks>> VozazaService::fetchCrossLinks(QString itemId) {
    if (http_.token().isEmpty()) co_return std::nullopt;
    try {
        // Percent-encoded, as any value put into a path or query is: outside text must not reshape the URL.
        auto fetch = call("GET", QStringLiteral("/cross-links?item_id=") + PlatformHttp::q(itemId));
        const Reply reply = co_await std::move(fetch);
        if (reply.status == 200 && reply.payload) co_return CrossSourceLinks::fromJson(*reply.payload);
    } catch (const std::exception& e) {
        vozazaLog("VozazaService.fetchCrossLinks error: ", e);
    }
    co_return std::nullopt;
}
