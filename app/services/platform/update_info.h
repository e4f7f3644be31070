#pragma once
#include "app/core/app_export.h"
#include <QDateTime>
#include <QStringList>
#include <optional>

#include "app/models/json_kit.h"

enum class UpdateType { none, soft, recommended, force, maintenance };
enum class WindowsDistribution { selfDistributed, microsoftStore, transitioning };

struct APP_EXPORT MaintenanceInfo {
    QString message;
    std::optional<QDateTime> estimatedEnd;
};

// The reply's announcement: read with the rest of the reply, shown by no screen of this client.
struct APP_EXPORT AnnouncementInfo {
    bool enabled = false;
    QString title;
    QString body;
    std::optional<QString> ctaLabel;
    std::optional<QString> ctaUrl;
    QString severity = QStringLiteral("info");

    static AnnouncementInfo fromJson(const Json& json);
};

// The version-check reply ({"data": {…}} is read like the inner object).
struct APP_EXPORT UpdateInfo {
    UpdateType updateType = UpdateType::none;
    QString latestVersion;
    std::optional<QString> storeUrl;
    std::optional<QString> releaseNotes;
    QStringList releaseNotesBullets;
    std::optional<MaintenanceInfo> maintenance;
    std::optional<AnnouncementInfo> announcement;
    std::optional<WindowsDistribution> windowsDistribution;
    std::optional<QString> appcastUrl;
    std::optional<QString> downloadUrl;
    std::optional<QString> msStoreProductId;

    static UpdateInfo fromJson(const Json& json);
    // The reply's own object, already taken out of any {"data": …} wrapper.
    static UpdateInfo fromObject(const Json& object);
    static QString typeName(UpdateType type);
};

// One update offer as the Windows update flows take it; built only for "soft",
// "recommended" and "force" replies.
struct APP_EXPORT WindowsUpdatePayload {
    QString type;  // "soft", "recommended" or "force"
    WindowsDistribution distribution = WindowsDistribution::selfDistributed;
    QString latestVersion;
    std::optional<QString> appcastUrl;
    std::optional<QString> downloadUrl;
    std::optional<QString> storeUrl;
    std::optional<QString> msStoreProductId;
    std::optional<QString> releaseNotes;
    QStringList releaseNotesBullets;

    // The reply's distribution, self-distributed when it named none.
    static WindowsUpdatePayload fromInfo(const UpdateInfo& info);
};

namespace version_compare {
// Dotted versions part by part as numbers, anything after "-" ignored, missing parts 0:
// -1, 0 or 1.
APP_EXPORT int compare(const QString& a, const QString& b);
}  // namespace version_compare
