#include "app/modules/attempt_engine/store/session_local_attempts.h"

#include "app/modules/attempt_engine/store/mcq_session_persistence.h"

SessionLocalAttempts::SessionLocalAttempts(McqSessionPersistence& sessions, QObject* parent)
    : LocalAttempts(parent), sessions_(sessions) {}

std::optional<QString> SessionLocalAttempts::latestResumableExamName() {
    const QList<McqSessionState> resumable = sessions_.listResumable();  // newest save first
    if (resumable.isEmpty()) return std::nullopt;
    return resumable.first().examName;
}

bool SessionLocalAttempts::isMockInProgress() {
    const auto& current = sessions_.currentSession();
    return current && current->sessionType == McqSessionType::mock && !current->isCompleted();
}
