/*
 * Remembers a session by its store and generation number, so that a later release names that
 * session and not whichever is current.
 */
#include "app/modules/attempt_engine/store/session_hold.h"

#include "app/modules/attempt_engine/store/mcq_session_persistence.h"

void SessionHold::note(McqSessionPersistence& sessions, const QString& attemptId) {
    const std::optional<McqSessionState>& current = sessions.currentSession();
    if (attemptId.isEmpty() || !current) return;
    if (current->sessionId != attemptId && current->userExamId.value_or(QString()) != attemptId) return;
    sessions_ = &sessions;
    generation_ = sessions.sessionGeneration();
}

void SessionHold::release() {
    // The pointer is null once the store is destroyed; generation 0 means nothing is held.
    if (sessions_ && generation_) sessions_->releaseSessionOf(generation_);
    generation_ = 0;
}
