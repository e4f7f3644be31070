/*
 * Mirrors local session commits to the server and brings back the server's record when the two
 * disagree. Signals of the persistence object drive it: a change restarts a short timer, the timer
 * starts a push, an ended session cancels the waiting timer, and a discard sends its own request.
 * A push takes its own copy of the record, so by the time a reply arrives the current session may
 * have moved on. For that reason a reply is checked against the live session and the push counter
 * before it is adopted.
 */
#include "app/modules/attempt_engine/store/mcq_session_sync.h"

#include <QPointer>

#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/modules/attempt_engine/store/attempt_http.h"
#include "app/modules/attempt_engine/store/attempt_log.h"
#include "app/modules/attempt_engine/store/mcq_session_persistence.h"
#include "app/services/sync/offline_queue.h"

namespace {
namespace mcq_session_sync_detail {

// Whether an attempt of the kind shows each answer's result as it is given (the practice kinds);
// every other kind is judged only once it is submitted.
bool judgesEachAnswer(McqSessionType type) {
    switch (type) {
    case McqSessionType::practice:
    case McqSessionType::customPractice:
    case McqSessionType::bookmarkPractice:
    case McqSessionType::errorBook: return true;
    default: return false;
    }
}

// The record as the server gets it. A timed attempt is judged only when it is submitted, so its
// mirror says nothing of whether an answer is right: "is_correct" goes as null until then.
Json mirroredState(const McqSessionState& session) {
    Json state = session.toMap();
    if (judgesEachAnswer(session.sessionType)) return state;
    // Only the copy made by toMap is changed, so the local record keeps its results. The key stays
    // present with a null value instead of being removed.
    for (Json& answer : state["answers"]) answer["is_correct"] = nullptr;
    return state;
}

}  // namespace mcq_session_sync_detail
}  // namespace

McqSessionSync::McqSessionSync(McqSessionPersistence& sessions, Preferences& preferences, QObject* parent)
    : QObject(parent), sessions_(sessions), preferences_(preferences) {
    connect(&sessions_, &McqSessionPersistence::changed, this, &McqSessionSync::scheduleSync);
    connect(&sessions_, &McqSessionPersistence::ended, this, &McqSessionSync::dropPendingPush);
    connect(&sessions_, &McqSessionPersistence::discarded, this,
            [this](const QString& sessionId) { startTask(QStringLiteral("McqSessionSync.discard"), tellDiscarded(sessionId)); });
}

// The id is taken by value because the coroutine goes on after the signal that passed it has
// returned.
QCoro::Task<void> McqSessionSync::tellDiscarded(QString sessionId) {
    QPointer<McqSessionSync> self(this);
    // Built before the request because the queued retry below uses the same address.
    const QUrl url = attempt_http::apiUrl("/sessions/" + attempt_http::segment(sessionId) + "/discard");
    const QByteArray body = attempt_http::body(Json::object());
    std::optional<HttpReply> reply;
    try {
        auto request = attempt_http::post(url, attempt_http::jsonHeaders(preferences_), body, kLimitMs);
        reply = co_await std::move(request);
    } catch (const std::exception& e) {
        qCWarning(lcAttempt).noquote() << "[McqSessionSync] discard not sent: " + QString::fromUtf8(e.what());
    }
    // Taken, or the server holds no such open attempt (404) or has it handed in (409): nothing
    // is left to tell. A refused sign-in, a server error or no answer: the queue tells it later.
    const int status = reply ? reply->statusCode : 0;
    if ((status >= 200 && status < 300) || status == 404 || status == 409) co_return;
    try {
        // The entry's first argument joins tag and session id, for example "session_discard:abc",
        // which keeps entries of different sessions apart.
        OfflineQueue::instance().enqueue(QStringLiteral("%1:%2").arg(QLatin1String(kDiscardTag), sessionId), QueuedMethod::post,
                                         QString::fromLatin1(kDiscardTag), url, Json::object(), OfflineQueue::signedHeaders());
    } catch (const std::exception& e) {
        qCWarning(lcAttempt).noquote() << "[McqSessionSync] discard not queued: " + QString::fromUtf8(e.what());
    }
}

void McqSessionSync::scheduleSync(const McqSessionState& session) {
    // Replacing the context object destroys the previous one, and with it the timer bound to it.
    // Commits at 0, 300 and 600 ms therefore lead to one push at 1400 ms, carrying the record of
    // the last commit.
    debounce_ = std::make_unique<QObject>();
    pendingFor_ = session.sessionId;
    Clock::singleShot(kQuietMs, debounce_.get(), [this, session] { startTask(QStringLiteral("McqSessionSync.push"), pushOnce(session)); });
}

void McqSessionSync::dropPendingPush(const QString& sessionId) {
    // The id must match: the end of one session must not cancel a push that waits for another.
    if (!debounce_ || sessionId.isEmpty() || pendingFor_ != sessionId) return;
    debounce_.reset();
    pendingFor_.clear();
}

QCoro::Task<void> McqSessionSync::pushOnce(McqSessionState session) {
    QPointer<McqSessionSync> self(this);
    // One counter serves all sessions, and the map keeps the newest number for each. If pushes 4
    // and 5 belong to the same session, the reply to 4 finds 5 in the map and is not adopted.
    const quint64 push = ++pushes_;
    latestPush_.insert(session.sessionId, push);
    const Json body{{"state", mcq_session_sync_detail::mirroredState(session)}, {"save_version", session.saveVersion}};
    std::optional<HttpReply> reply;
    try {
        auto request = attempt_http::post(attempt_http::apiUrl("/sessions/" + attempt_http::segment(session.sessionId) + "/sync"),
                                          attempt_http::jsonHeaders(preferences_), attempt_http::body(body), kLimitMs);
        reply = co_await std::move(request);
        // An empty reply is turned into an exception so that it takes the same path as a transport
        // error: a log line and no retry from here. The next commit schedules a fresh push.
        if (!reply) throw std::runtime_error("no reply within 8 s");
    } catch (const std::exception& e) {
        qCWarning(lcAttempt).noquote() << "[McqSessionSync] push failed: " + QString::fromUtf8(e.what());
        co_return;
    }
    // The object may have been destroyed during the wait, so self is tested before any member is
    // used again.
    if (!self || reply->statusCode != 200) co_return;
    const Json json = attempt_http::replyJson(*reply);
    const Json& data = json_kit::valueAt(json, "data");
    if (!data.is_object() || json_kit::valueAt(data, "status") != Json("conflict")) co_return;
    const Json& serverState = json_kit::valueAt(data, "server_state");
    if (!serverState.is_object()) co_return;
    McqSessionState adopted;
    try {
        adopted = McqSessionState::fromMap(serverState);
    } catch (const std::exception&) {
        co_return;
    }
    // Read after the wait, so the comparison uses the session that is current when the reply
    // arrives, not the one current when the push was sent.
    const auto& current = sessions_.currentSession();
    const bool stillCurrent = current && current->sessionId == session.sessionId;
    const bool newestPush = latestPush_.value(session.sessionId) == push;
    if (adopted.sessionId != session.sessionId || !stillCurrent || !newestPush) {
        qCInfo(lcAttempt).noquote() << "[McqSessionSync] conflict reply dropped: it no longer matches the current session";
        co_return;
    }
    sessions_.attachExistingSession(adopted);
}
