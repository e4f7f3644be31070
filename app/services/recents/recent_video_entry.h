#pragma once
#include "app/core/app_export.h"
#include <QDateTime>
#include <QString>
#include <optional>

#include "app/models/json_kit.h"
#include "app/services/recents/recent_entry_place.h"

// One lecture video the user opened on this device, with where they stopped.
struct APP_EXPORT RecentVideoEntry : RecentEntryPlace {
    QString videoId;
    QString title;
    std::optional<QString> thumbnail;
    std::optional<qint64> positionSeconds;
    std::optional<qint64> durationSeconds;
    bool isCompleted = false;
    std::optional<QDateTime> lastSeenAt;
    std::optional<QString> contentUrl;
    std::optional<QString> hlsUrl;
    std::optional<QString> contentId;

    // The fields copyWith may replace; unset ones are copied.
    struct Changes {
        std::optional<qint64> positionSeconds;
        std::optional<qint64> durationSeconds;
        std::optional<bool> isCompleted;
        std::optional<QDateTime> lastSeenAt;
        std::optional<QString> contentUrl;
        std::optional<QString> hlsUrl;
    };
    RecentVideoEntry copyWith(const Changes& changes) const;

    // position / duration, clamped to 0..1; 0 without a duration.
    double progressRatio() const;

    // Throws json_kit::ModelReadError when a value has the wrong type.
    static RecentVideoEntry fromJson(const Json& object);
    Json toJson() const;
};
