#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace host::plugins {

// One release of an appcast feed (RSS with the updater's namespace).
struct AppcastItem {
    QString version;       // the enclosure's or item's version (e.g. "26.1.0+80")
    QString shortVersion;  // the readable version, when given
    QString title;
    QString downloadUrl;
    QString releaseNotesUrl;
    QString description;
    QString os;            // "windows", "linux", … or empty for any
};

// Reads the items of a feed; a document that is not an RSS feed gives nothing.
std::optional<QList<AppcastItem>> parseAppcast(const QByteArray& xml);

// Compares two versions "major.minor.patch[+build]" part by part as numbers (missing parts
// count as 0, a build number after "+" compares last). Negative, 0 or positive.
int compareVersions(const QString& a, const QString& b);

// The newest item meant for this operating system (or for any), if any.
std::optional<AppcastItem> newestFor(const QList<AppcastItem>& items, const QString& os);

}  // namespace host::plugins
