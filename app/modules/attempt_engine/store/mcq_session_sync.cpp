#include "app/modules/attempt_engine/store/mcq_session_sync.h"

#include <QPointer>

#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/modules/attempt_engine/store/attempt_http.h"
#include "app/modules/attempt_engine/store/attempt_log.h"
#include "app/modules/attempt_engine/store/mcq_session_persistence.h"

McqSessionSync::McqSessionSync(McqSessionPersistence& sessions, Preferences& preferences, QObject* parent)
    : QObject(parent), sessions_(sessions), preferences_(preferences) {
    connect(&sessions_, &McqSessionPersistence::changed, this, &McqSessionSync::scheduleSync);
}

void McqSessionSync::scheduleSync(const McqSessionState& session) {
    debounce_ = std::make_unique<QObject>();
    Clock::singleShot(kQuietMs, debounce_.get(), [this, session] { startTask(QStringLiteral("McqSessionSync.push"), pushOnce(session)); });
}

QCoro::Task<void> McqSessionSync::pushOnce(McqSessionState session) {
    QPointer<McqSessionSync> self(this);
    const quint64 push = ++pushes_;
    latestPush_.insert(session.sessionId, push);
    const Json body{{"state", session.toMap()}, {"save_version", session.saveVersion}};
    std::optional<HttpReply> reply;
    try {
        auto request = attempt_http::post(attempt_http::apiUrl("/sessions/" + attempt_http::segment(session.sessionId) + "/sync"),
                                          attempt_http::jsonHeaders(preferences_), attempt_http::body(body), kLimitMs);
        reply = co_await std::move(request);
        if (!reply) throw std::runtime_error("no reply within 8 s");
    } catch (const std::exception& e) {
        qCWarning(lcAttempt).noquote() << "[McqSessionSync] push failed: " + QString::fromUtf8(e.what());
        co_return;
    }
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
    const auto& current = sessions_.currentSession();
    const bool stillCurrent = current && current->sessionId == session.sessionId;
    const bool newestPush = latestPush_.value(session.sessionId) == push;
    if (adopted.sessionId != session.sessionId || !stillCurrent || !newestPush) {
        qCInfo(lcAttempt).noquote() << "[McqSessionSync] conflict reply dropped: it no longer matches the current session";
        co_return;
    }
    sessions_.attachExistingSession(adopted);
}
