#pragma once
#include "app/core/app_export.h"
#include <QDateTime>
#include <QString>
#include <optional>

#include "app/models/json_kit.h"
#include "app/services/recents/recent_entry_place.h"

// One notes PDF the user opened on this device, with the last page read.
struct APP_EXPORT RecentNoteEntry : RecentEntryPlace {
    QString titleId;
    QString title;
    QString contentUrl;
    std::optional<qint64> lastPage;
    bool isCompleted = false;
    std::optional<QDateTime> lastSeenAt;
    std::optional<QString> pdfProvider;
    std::optional<QString> pdfCdnUrl;
    std::optional<qint64> pdfCdnVersion;

    // Throws json_kit::ModelReadError when a value has the wrong type.
    static RecentNoteEntry fromJson(const Json& object);
    Json toJson() const;

    // `lastSeenAt` replaced; `lastPage` and `isCompleted` replaced when given.
    RecentNoteEntry copyWith(const QDateTime& lastSeenAt, std::optional<qint64> lastPage = std::nullopt,
                             std::optional<bool> isCompleted = std::nullopt) const;
    // The CDN copy for the "bunny" provider when it has an address, else `contentUrl`.
    QString effectivePdfUrl() const;
};
