#pragma once
#include "app/core/app_export.h"
#include <QDateTime>
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

// One mock exam whose question paper is to be held locally.
struct APP_EXPORT MockPrefetchEntry {
    QString examId;
    QString examName;
    QDateTime scheduledAt;
    bool ready = false;
    std::optional<QDateTime> cachedAt;
    qint64 fileBytes = 0;

    // "exam_id", "exam_name", "scheduled_at", "ready", "cached_at" (null when none), "file_bytes".
    Json toJson() const;
    // Missing texts read empty, an unreadable "scheduled_at" reads now, "ready" is true only for
    // true, an unreadable "cached_at" reads none, "file_bytes" is truncated (0 when missing or
    // null). Nothing when "file_bytes" has another type or `json` is not an object.
    static std::optional<MockPrefetchEntry> fromJson(const Json& json);

    bool operator==(const MockPrefetchEntry&) const = default;
};
