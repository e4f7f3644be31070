/*
 * Turns the version-check reply into an UpdateInfo and, for an update offer, into the flat payload
 * of the Windows flows. UpdateInfo::fromJson() unwraps the reply, fromObject() reads it field by
 * field and passes the announcement to its own reader, and WindowsUpdatePayload::fromInfo() copies
 * what an offer needs. Unknown words fall back to a default instead of rejecting the reply. The
 * version comparison stands apart and works on plain text.
 */
#include "app/services/platform/update_info.h"

namespace {
// Empty text becomes nullopt, so callers have a single "not given" case to test.
std::optional<QString> updateInfoText(const Json& j, const char* key) {
    const QString t = json_kit::textForm(json_kit::valueAt(j, key));
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

// "26.1.0-beta.2" is cut at the dash and gives 26, 1, 0. A piece that is not a number counts as 0
// instead of being dropped, which keeps later pieces in place: "12.x.1" gives 12, 0, 1. An empty
// version gives a single 0.
QList<int> parts(const QString& version) {
    QList<int> out;
    for (const QString& piece : version.section(QLatin1Char('-'), 0, 0).split(QLatin1Char('.'))) {
        bool ok = false;
        const int n = piece.trimmed().toInt(&ok);
        out.append(ok ? n : 0);
    }
    return out;
}
}  // namespace

QString UpdateInfo::typeName(UpdateType type) {
    // Indexed by the enum's value, so the order must follow UpdateType. The words are also what
    // fromObject() matches against the reply.
    static const char* names[] = {"none", "soft", "recommended", "force", "maintenance"};
    return QLatin1String(names[int(type)]);
}

AnnouncementInfo AnnouncementInfo::fromJson(const Json& j) {
    AnnouncementInfo a;
    // The value must equal JSON true; the text "true" leaves the announcement disabled.
    a.enabled = json_kit::valueAt(j, "enabled") == Json(true);
    a.title = json_kit::textForm(json_kit::valueAt(j, "title"));
    a.body = json_kit::textForm(json_kit::valueAt(j, "body"));
    a.ctaLabel = updateInfoText(j, "cta_label");
    a.ctaUrl = updateInfoText(j, "cta_url");
    const Json& severity = json_kit::valueAt(j, "severity");
    // A null severity keeps the struct's default, "info".
    if (!severity.is_null()) a.severity = json_kit::textForm(severity);
    return a;
}

UpdateInfo UpdateInfo::fromJson(const Json& outer) {
    // "data" is unwrapped only when it is an object; otherwise the outer value is read as the
    // reply itself.
    return fromObject(json_kit::valueAt(outer, "data").is_object() ? outer["data"] : outer);
}

UpdateInfo UpdateInfo::fromObject(const Json& j) {
    UpdateInfo info;
    const QString type = json_kit::textForm(json_kit::valueAt(j, "update_type"));
    // The match is exact, so "force" sets force, while an unknown word keeps the default, none.
    for (UpdateType t : {UpdateType::soft, UpdateType::recommended, UpdateType::force, UpdateType::maintenance})
        if (type == typeName(t)) info.updateType = t;
    info.latestVersion = json_kit::textForm(json_kit::valueAt(j, "latest_version"));
    info.storeUrl = updateInfoText(j, "store_url");
    info.releaseNotes = updateInfoText(j, "release_notes");
    for (const Json& b : json_kit::asArray(json_kit::valueAt(j, "release_notes_bullets"))) {
        const QString line = json_kit::textForm(b);
        if (!line.isEmpty()) info.releaseNotesBullets.append(line);
    }
    const Json& m = json_kit::valueAt(j, "maintenance");
    if (m.is_object()) {
        MaintenanceInfo mi{json_kit::textForm(json_kit::valueAt(m, "message")), std::nullopt};
        // An end time that does not parse leaves estimatedEnd unset, and the message is still
        // kept.
        const QDateTime end = QDateTime::fromString(json_kit::textForm(json_kit::valueAt(m, "estimated_end")), Qt::ISODateWithMs);
        if (end.isValid()) mi.estimatedEnd = end;
        info.maintenance = mi;
    }
    const Json& announcement = json_kit::valueAt(j, "announcement");
    if (announcement.is_object()) info.announcement = AnnouncementInfo::fromJson(announcement);
    // "current_version" and "needs_update" travel with the reply; this client reads its own
    // installed version instead and decides from "update_type" alone.
    const Json& dist = json_kit::valueAt(j, "windows_distribution");
    // A null value leaves the field unset, while an unrecognised word is taken as
    // self-distributed.
    if (!dist.is_null()) {
        const QString d = json_kit::textForm(dist);
        info.windowsDistribution = d == QLatin1String("microsoft_store") ? WindowsDistribution::microsoftStore
                                   : d == QLatin1String("transitioning") ? WindowsDistribution::transitioning
                                                                         : WindowsDistribution::selfDistributed;
    }
    info.appcastUrl = updateInfoText(j, "appcast_url");
    info.downloadUrl = updateInfoText(j, "download_url");
    info.msStoreProductId = updateInfoText(j, "ms_store_product_id");
    return info;
}

namespace version_compare {
int compare(const QString& a, const QString& b) {
    const QList<int> pa = parts(a), pb = parts(b);
    // Runs to the longer list: for "1.2" and "1.2.1" the third step compares 0 with 1 and gives
    // -1. Since parts are numbers, "26.10" ranks above "26.9".
    for (qsizetype i = 0; i < std::max(pa.size(), pb.size()); ++i) {
        const int x = i < pa.size() ? pa[i] : 0, y = i < pb.size() ? pb[i] : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}
}  // namespace version_compare

// The update type is not checked here, so the caller must first rule out none and maintenance.
WindowsUpdatePayload WindowsUpdatePayload::fromInfo(const UpdateInfo& info) {
    WindowsUpdatePayload payload;
    payload.type = UpdateInfo::typeName(info.updateType);
    payload.distribution = info.windowsDistribution.value_or(WindowsDistribution::selfDistributed);
    payload.latestVersion = info.latestVersion;
    payload.appcastUrl = info.appcastUrl;
    payload.downloadUrl = info.downloadUrl;
    payload.storeUrl = info.storeUrl;
    payload.msStoreProductId = info.msStoreProductId;
    payload.releaseNotes = info.releaseNotes;
    payload.releaseNotesBullets = info.releaseNotesBullets;
    return payload;
}
