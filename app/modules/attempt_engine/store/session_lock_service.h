#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QString>
#include <optional>

class Preferences;

// Present in an outcome when the server's refusal names a holder.
struct SessionLockHolder {};

struct APP_EXPORT SessionLockOutcome {
    bool acquired = false;
    std::optional<SessionLockHolder> holder;
    std::optional<QString> error;
};

// The server-side lock on a running timed attempt. The engine asks for it at the start of every
// attempt without waiting for the answer and gives it back when it lets go of the attempt.
// It fails open: no reply, or a reply that is not JSON, counts as acquired.
class APP_EXPORT SessionLockService {
public:
    explicit SessionLockService(Preferences& preferences) : preferences_(preferences) {}

    QCoro::Task<SessionLockOutcome> acquire(QString resourceId);
    // The reply is not looked at; errors are logged and go no further.
    QCoro::Task<void> release(QString resourceId);

private:
    QString deviceId() const;
    Preferences& preferences_;
};
