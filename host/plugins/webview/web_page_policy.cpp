/*
 * Decides by scheme whether a web view may show an address, and for local files by where the file
 * really lies.
 */
#include "host/plugins/webview/web_page_policy.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace host::plugins {

namespace {

// The file's real path (links and ".." resolved) lies inside one of the program's folders.
bool isOwnFile(const QUrl& url) {
    // A file URL with a host names another machine, so it is refused.
    if (!url.isLocalFile() || !url.host().isEmpty()) return false;
    const QString file = QFileInfo(url.toLocalFile()).canonicalFilePath();
    // canonicalFilePath is empty for a file that does not exist.
    if (file.isEmpty()) return false;
    for (const QString& folder : WebPagePolicy::ownFolders()) {
        const QString root = QFileInfo(folder).canonicalFilePath();
        if (!root.isEmpty() && file.startsWith(root + QLatin1Char('/'))) return true;
    }
    return false;
}

}  // namespace

QStringList WebPagePolicy::ownFolders() {
    QStringList folders;
    for (auto location : {QStandardPaths::AppDataLocation, QStandardPaths::AppLocalDataLocation, QStandardPaths::CacheLocation}) {
        const QString folder = QStandardPaths::writableLocation(location);
        if (!folder.isEmpty()) folders << folder;
    }
    // applicationDirPath needs an application object; without one this folder is left out.
    if (QCoreApplication::instance()) folders << QCoreApplication::applicationDirPath();
    return folders;
}

bool WebPagePolicy::allowsPage(const QUrl& url) {
    if (!url.isValid()) return false;
    const QString scheme = url.scheme().toLower();
    // A web address with an empty host is refused even though its scheme fits.
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) return !url.host().isEmpty();
    if (scheme == QLatin1String("about")) return url.path() == QLatin1String("blank");
    if (scheme == QLatin1String("file")) return isOwnFile(url);
    return false;
}

QUrl WebPagePolicy::baseFor(const QUrl& requested) { return allowsPage(requested) ? requested : QUrl(); }

}  // namespace host::plugins
