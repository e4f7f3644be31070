/*
 * Answers questions about unfinished attempts from the session store, and uses the optional resume
 * service for the launch question and for staging a session.
 */
#include "app/modules/attempt_engine/store/session_local_attempts.h"

#include "app/modules/attempt_engine/store/mcq_session_persistence.h"
#include "app/modules/attempt_engine/store/session_resume_service.h"

SessionLocalAttempts::SessionLocalAttempts(McqSessionPersistence& sessions, QObject* parent, SessionResumeService* resume)
    : LocalAttempts(parent), sessions_(sessions), resume_(resume) {}

bool SessionLocalAttempts::startQuestionDue() {
    // This only reads the launch flag, so asking repeatedly does not use up the prompt.
    if (!resume_ || resume_->launchChecked()) return false;
    // The prompt's own selection decides: if only challenge sessions are resumable, no question is
    // due.
    return SessionResumeService::pickLaunchCandidate(sessions_.listResumable()).has_value();
}

std::optional<QString> SessionLocalAttempts::latestResumableExamName() {
    const QList<McqSessionState> resumable = sessions_.listResumable();  // newest save first
    if (resumable.isEmpty()) return std::nullopt;
    return resumable.first().examName;
}

bool SessionLocalAttempts::isMockInProgress() {
    const auto& current = sessions_.currentSession();
    return current && current->sessionType == McqSessionType::mock && !current->isCompleted();
}

void SessionLocalAttempts::stageHandedOverSession(const Json& session) {
    if (!resume_) return;
    try {
        // If the map cannot be read, the exception comes before the setter runs, so an earlier
        // pending session stays.
        resume_->setPendingResume(McqSessionState::fromMap(session));
    } catch (const std::exception&) {
        // Nothing staged: the hub still opens the exam.
    }
}
