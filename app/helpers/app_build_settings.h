#pragma once
#include "app/core/app_export.h"
#include <QSet>
#include <QString>
#include <QStringList>

// Settings of the QA tools, bug reports, share texts and the bookmark-test analysis. Each is a build setting that the
// environment variable of the same name overrides at run time (tests, demo).
class APP_EXPORT AppBuildSettings {
public:
    // PELSKORA_ADMIN_USER_IDS: the user ids allowed into the QA tools (comma-separated).
    static QSet<QString> adminUserIds();
    // PELSKORA_SUPPORT_WHATSAPP: the support number grouped ("+91 98765 43210") …
    static QString supportWhatsAppGrouped();
    // … and compact ("+919876543210").
    static QString supportWhatsAppCompact();
    // PELSKORA_PUBLIC_WEB_LINK: the app's public web link at the end of share texts.
    static QString publicWebLink();
    // PELSKORA_ALL_BOOKMARKS_ID: the server id that names "all of a user's bookmarks" in the
    // bookmark-test analysis call.
    static QString allBookmarksId();
    // PELSKORA_ALL_BOOKMARKS_TIMED_ID: the server id of the all-bookmarks test that a timed
    // attempt starts from (not the analysis id above).
    static QString allBookmarksTimedId();
    // PELSKORA_WEB_HOSTS: the platform's web hosts, whose http(s) links the program opens.
    static QStringList webHosts();
    // PELSKORA_CONTENT_HOSTS: hosts a link or another device may name for a document or video.
    static QStringList contentHosts();
    // PELSKORA_VIDEO_EMBED_ROOT: the hosted-video embed player's root, without a trailing "/"
    // (the sandbox's stand-in page by default; the video host's secure player address in a
    // release build).
    static QString videoEmbedRoot();
    // PELSKORA_MEETING_SDK_ROOT: the folder the live-class meeting page loads the web meeting SDK
    // from, with its trailing "/" (the sandbox's stand-in by default).
    static QString meetingSdkRoot();
    // PELSKORA_VIDEO_STILL_ROOT: the video platform's image server, whose "<root>/vi/<id>/
    // hqdefault.jpg" is a video's still, without a trailing "/" (the sandbox's stand-in by
    // default; "https://i.ytimg.com" against the platform).
    static QString videoStillRoot();
};
