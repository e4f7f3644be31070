#pragma once
#include "app/core/app_export.h"
#include "app/core/local_attempts.h"

class McqSessionPersistence;
class SessionResumeService;

// This device's unfinished attempts as the saved MCQ sessions know them.
class APP_EXPORT SessionLocalAttempts : public LocalAttempts {
    Q_OBJECT
public:
    // Without `resume` no start-up question is ever due.
    explicit SessionLocalAttempts(McqSessionPersistence& sessions, QObject* parent = nullptr, SessionResumeService* resume = nullptr);
    std::optional<QString> latestResumableExamName() override;
    bool isMockInProgress() override;
    bool startQuestionDue() override;
    // A map that does not read as a session stages nothing (the hub then opens as it is).
    void stageHandedOverSession(const Json& session) override;

private:
    McqSessionPersistence& sessions_;
    SessionResumeService* resume_;
};
