/*
 * Answers which practice state an exam is in, from a short-lived cache or from the server, and
 * asks for a fresh session on request. getActive looks in the cache and otherwise hands over to
 * fetchActive, which stores a reply only if generation_ has not moved while the request ran.
 * invalidate and clearAll both drop cached states and raise generation_, and restart goes through
 * invalidate once the server has accepted. Failed requests end as the not-started state or a
 * result that is not ok.
 */
#include "app/services/practice/practice_overview_service.h"

#include <QPointer>

#include "app/services/practice/practice_log.h"

using namespace json_kit;

PracticeOverviewService::PracticeOverviewService(AccountHttp http, QObject* parent) : QObject(parent), http_(std::move(http)) {}

QCoro::Task<PracticeState> PracticeOverviewService::getActive(QString examId, bool force) {
    const QString account = http_.account();
    // force only skips the cache lookup; the reply is still stored for later calls.
    if (!force) {
        if (std::optional<PracticeState> cached = cache_.fresh(account, examId)) co_return *cached;
    }
    if (account.isEmpty()) co_return PracticeState::notStarted();
    auto task = fetchActive(examId, account);
    co_return co_await std::move(task);
}

QCoro::Task<PracticeState> PracticeOverviewService::fetchActive(QString examId, QString account) {
    // The service may be destroyed while the request is awaited, so the members are reached
    // through this guard and the HTTP client is copied into the coroutine.
    QPointer<PracticeOverviewService> self(this);
    const quint64 generation = generation_;
    const AccountHttp http = http_;
    try {
        auto task = http.successObject(PlatformRequest::get(QStringLiteral("/practice/active?exam_id=") + PlatformHttp::q(examId)),
                                       QString::number(generation));
        const std::optional<Json> body = co_await std::move(task);
        // A failed request is not cached, so the next call asks again.
        if (!body) co_return PracticeState::notStarted();
        const Json& data = valueAt(*body, "data");
        PracticeState state;
        if (!data.is_null()) {
            expectObject(data, "PracticeSessionStats");
            state = PracticeState::of(PracticeSessionStats::fromJson(data));
        }
        // The absence of a session is remembered too; an answer to a request sent before an
        // invalidation (a restart) would bring the old session back, so it is not stored.
        if (self && self->generation_ == generation) self->cache_.put(account, examId, state);
        co_return state;
    } catch (const std::exception& e) {
        qCDebug(lcPractice).noquote() << "practice state failed:" << e.what();
    }
    co_return PracticeState::notStarted();
}

QCoro::Task<PracticeRestartResult> PracticeOverviewService::restart(QString examId) {
    QPointer<PracticeOverviewService> self(this);
    const AccountHttp http = http_;
    if (http.token().isEmpty()) co_return PracticeRestartResult{};
    try {
        auto task = http.successObject(PlatformRequest::post(QStringLiteral("/practice/restart"),
                                                             PlatformHttp::encode(Json{{"exam_id", examId.toStdString()}})));
        const std::optional<Json> body = co_await std::move(task);
        if (!body) co_return PracticeRestartResult{};
        // Dropped before the session id is read, so the old state is gone whatever the rest of the
        // reply holds.
        if (self) self->invalidate(examId);
        PracticeRestartResult result{true, std::nullopt};
        if (!isAbsent(*body, "session_id")) result.sessionId = textForm(valueAt(*body, "session_id"));
        co_return result;
    } catch (const std::exception& e) {
        qCDebug(lcPractice).noquote() << "practice restart failed:" << e.what();
    }
    co_return PracticeRestartResult{};
}

// The counter is shared by all exams. A request sent at generation 4 that returns at 5 still gives
// its caller the state but leaves the cache alone, even if another exam was invalidated.
void PracticeOverviewService::invalidate(const QString& examId) {
    cache_.remove(examId);
    ++generation_;
}

void PracticeOverviewService::clearAll() {
    cache_.clear();
    ++generation_;
}

void PracticeOverviewService::bumpTopicAccuracyVersion() {
    ++topicAccuracyVersion_;
    emit topicAccuracyVersionChanged(topicAccuracyVersion_);
}
