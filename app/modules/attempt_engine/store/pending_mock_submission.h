#pragma once
#include "app/core/app_export.h"
#include <QString>

#include "app/models/json_kit.h"

// One unsent mock submission, as the pending queue keeps it (keyed by its session id, which is
// also the idempotency key of every send).
struct APP_EXPORT PendingMockSubmission {
    // Why a row is not sent at the next flush beyond its back-off.
    enum class Hold {
        none,      // sent when due
        auth,      // the server refused the sign-in (401): held until the token changes
        rejected,  // the server refused the submission for good (another 4xx): kept, never resent
    };

    QString sessionId;
    QString mockExamId;
    Json payload = Json::object();
    qint64 queuedAtMs = 0;
    qint64 attempts = 0;       // failed sends so far
    qint64 lastAttemptMs = 0;  // 0 = never
    QString ownerId;           // the signed-in user who queued it; only their sign-in sends it
    Hold hold = Hold::none;
    int lastStatus = 0;        // the status of the last refused send

    // The six queue keys in order, then "owner_id", "hold" and "last_status".
    Json toMap() const;
    // Texts of any value; numbers cut to whole; a number key holding anything else fails.
    static PendingMockSubmission fromMap(const Json& map);

    // Seconds to wait after `attempts` failures: 5, 15, 30, 60, 300, 900 (the count clamped to 0…5).
    static qint64 backoffSeconds(qint64 attempts);
    // Whether the row may be sent at `nowMs` by its back-off.
    bool isDue(qint64 nowMs) const;
    // When the row becomes due (its last attempt plus the back-off; 0 when due at once).
    qint64 dueAtMs() const;
};
