#pragma once
#include "app/core/app_export.h"
#include "app/core/local_attempts.h"

class McqSessionPersistence;

// This device's unfinished attempts as the saved MCQ sessions know them.
class APP_EXPORT SessionLocalAttempts : public LocalAttempts {
    Q_OBJECT
public:
    explicit SessionLocalAttempts(McqSessionPersistence& sessions, QObject* parent = nullptr);
    std::optional<QString> latestResumableExamName() override;
    bool isMockInProgress() override;

private:
    McqSessionPersistence& sessions_;
};
