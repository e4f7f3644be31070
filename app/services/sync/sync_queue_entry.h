#pragma once
#include "app/core/app_export.h"
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

// One request waiting in the "sync_queue" box, stored as its map under its id. Entries are
// immutable; updates write a changed copy back. `ownerId` is the user who made the request:
// entries of another account are held, never sent under the signed-in one.
struct APP_EXPORT SyncQueueEntry {
    QString id;
    QString endpoint;
    QString method = QStringLiteral("POST");
    QString payloadJson;
    qint64 createdAtMs = 0;
    QString idempotencyKey;
    QString priority = QStringLiteral("normal");
    int retryCount = 0;
    int maxRetries = 50;
    bool isSynced = false;
    qint64 syncedAtMs = 0;
    std::optional<QString> lastError;
    QString ownerId;

    Json toMap() const;
    static SyncQueueEntry fromMap(const Json& map);

    struct Changes {
        std::optional<bool> isSynced = std::nullopt;
        std::optional<std::optional<QString>> lastError = std::nullopt;
        std::optional<int> retryCount = std::nullopt;
        std::optional<qint64> syncedAtMs = std::nullopt;
    };
    SyncQueueEntry copyWith(const Changes& changes) const;

    // Not synced and still below its retry limit.
    bool isPending() const { return !isSynced && retryCount < maxRetries; }
    // "critical" 0, "normal" 1, anything else 2.
    int priorityRank() const;
};
