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
    explicit SessionLocalAttempts(McqSessionPersistence& sessions, QObject* parent = nullptr, const SessionResumeService* resume = nullptr);
    std::optional<QString> latestResumableExamName() override;
    bool isMockInProgress() override;
    bool startQuestionDue() override;

private:
    McqSessionPersistence& sessions_;
    const SessionResumeService* resume_;
};
