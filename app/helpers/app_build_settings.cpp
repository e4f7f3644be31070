/*
 * Turns raw text settings into the forms the callers need. Each getter passes a name and a
 * compiled-in default to ServiceRoots::setting and normalises the result: lists are split at
 * commas, single values trimmed, and roots given a fixed rule about their trailing slash. Nothing
 * is cached here, so every call asks for the setting again.
 */
#include "app/helpers/app_build_settings.h"

#include <QRegularExpression>

#include "app/helpers/service_roots.h"

#ifndef PELSKORA_ADMIN_USER_IDS_DEFAULT
// The guards let a definition supplied by the build win over the one written here.
#define PELSKORA_ADMIN_USER_IDS_DEFAULT ""
#endif
#ifndef PELSKORA_SUPPORT_WHATSAPP_DEFAULT
#define PELSKORA_SUPPORT_WHATSAPP_DEFAULT ""
#endif
#ifndef PELSKORA_PUBLIC_WEB_LINK_DEFAULT
#define PELSKORA_PUBLIC_WEB_LINK_DEFAULT ""
#endif
#ifndef PELSKORA_WEB_HOSTS_DEFAULT
#define PELSKORA_WEB_HOSTS_DEFAULT ""
#endif
#ifndef PELSKORA_CONTENT_HOSTS_DEFAULT
#define PELSKORA_CONTENT_HOSTS_DEFAULT ""
#endif
#ifndef PELSKORA_MEETING_SDK_ROOT_DEFAULT
#define PELSKORA_MEETING_SDK_ROOT_DEFAULT ""
#endif
#ifndef PELSKORA_VIDEO_EMBED_ROOT_DEFAULT
#define PELSKORA_VIDEO_EMBED_ROOT_DEFAULT ""
#endif

namespace {
QStringList hostList(const char* variable, const char* fallback) {
    QStringList hosts;
    // SkipEmptyParts drops only parts of length zero, so blank ones need the trimmed test:
    // "Web.One, ,web.two" gives "web.one" and "web.two". Lower case suits host names, which ignore
    // case.
    for (const QString& part : ServiceRoots::setting(variable, fallback).split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!part.trimmed().isEmpty()) hosts.append(part.trimmed().toLower());
    return hosts;
}
}  // namespace

QStringList AppBuildSettings::webHosts() { return hostList("PELSKORA_WEB_HOSTS", PELSKORA_WEB_HOSTS_DEFAULT); }

QStringList AppBuildSettings::contentHosts() { return hostList("PELSKORA_CONTENT_HOSTS", PELSKORA_CONTENT_HOSTS_DEFAULT); }

QSet<QString> AppBuildSettings::adminUserIds() {
    QSet<QString> ids;
    const QString raw = ServiceRoots::setting("PELSKORA_ADMIN_USER_IDS", PELSKORA_ADMIN_USER_IDS_DEFAULT);
    for (const QString& part : raw.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString id = part.trimmed();
        // Ids keep their case, unlike hosts, and the set merges repeats: "a1, ,A1,a1" leaves "a1"
        // and "A1".
        if (!id.isEmpty()) ids.insert(id);
    }
    return ids;
}

QString AppBuildSettings::supportWhatsAppGrouped() {
    return ServiceRoots::setting("PELSKORA_SUPPORT_WHATSAPP", PELSKORA_SUPPORT_WHATSAPP_DEFAULT).trimmed();
}

QString AppBuildSettings::supportWhatsAppCompact() {
    QString compact = supportWhatsAppGrouped();
    // Trimming has handled only the ends; this also removes the whitespace between groups. Other
    // separators, such as hyphens, stay.
    compact.remove(QRegularExpression(QStringLiteral("\\s")));
    return compact;
}

QString AppBuildSettings::publicWebLink() {
    return ServiceRoots::setting("PELSKORA_PUBLIC_WEB_LINK", PELSKORA_PUBLIC_WEB_LINK_DEFAULT).trimmed();
}

QString AppBuildSettings::allBookmarksId() {
    // The default comes with the service roots' build settings; an override must name an id.
    return ServiceRoots::setting("PELSKORA_ALL_BOOKMARKS_ID", PELSKORA_ALL_BOOKMARKS_ID_DEFAULT).trimmed();
}

QString AppBuildSettings::allBookmarksTimedId() {
    return ServiceRoots::setting("PELSKORA_ALL_BOOKMARKS_TIMED_ID", PELSKORA_ALL_BOOKMARKS_TIMED_ID_DEFAULT).trimmed();
}

// Strips all trailing slashes, not just one, so "embed//" becomes "embed" and a path starting with
// "/" can be appended without doubling it.
QString AppBuildSettings::videoEmbedRoot() {
    QString root = ServiceRoots::setting("PELSKORA_VIDEO_EMBED_ROOT", PELSKORA_VIDEO_EMBED_ROOT_DEFAULT).trimmed();
    while (root.endsWith(QLatin1Char('/'))) root.chop(1);
    return root;
}

QString AppBuildSettings::videoStillRoot() {
    QString root = ServiceRoots::setting("PELSKORA_VIDEO_STILL_ROOT", PELSKORA_VIDEO_STILL_ROOT_DEFAULT).trimmed();
    while (root.endsWith(QLatin1Char('/'))) root.chop(1);
    return root;
}

QString AppBuildSettings::meetingSdkRoot() {
    QString root = ServiceRoots::setting("PELSKORA_MEETING_SDK_ROOT", PELSKORA_MEETING_SDK_ROOT_DEFAULT).trimmed();
    // An empty root stays empty, because adding the slash would make an unset root look like the
    // path "/".
    if (!root.isEmpty() && !root.endsWith(QLatin1Char('/'))) root += QLatin1Char('/');
    return root;
}
