/*
 * Makes the program the desktop's default handler for a URL scheme by writing two files in the
 * applications folder under a data home. The desktop entry, which says how to start the program,
 * is written first; only if that succeeds is mimeapps.list read, edited and written back to name
 * that entry as the default. Both files use the same MIME type and entry file name, which must
 * agree for the desktop to connect them.
 */
#include "host/platform/linux/linux_url_scheme.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "host/platform/portable/url_scheme_values.h"

namespace host {

namespace {

const QString kMimeType = QStringLiteral("x-scheme-handler/") + QString::fromLatin1(kUrlScheme);
const QString kDefaultsSection = QStringLiteral("[Default Applications]");

bool writeText(const QString& path, const QString& text) {
    // Every start checks the registration; a file that already says the same is left alone,
    // which spares a synced write on each start.
    QFile current(path);
    if (current.open(QIODevice::ReadOnly) && current.readAll() == text.toUtf8()) return true;
    current.close();
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old content intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        qWarning().noquote() << "[url-scheme] cannot write" << path << "-" << file.errorString()
                             << "; links of the app's scheme will not open the program";
        return false;
    }
    return true;
}

}  // namespace

QString LinuxUrlScheme::desktopFileName() { return QStringLiteral("pelskora_lms-url-handler.desktop"); }

QString LinuxUrlScheme::dataHome() {
    const QString xdg = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"));
    // An unset or relative XDG_DATA_HOME is passed over for the default under the home folder.
    if (QDir::isAbsolutePath(xdg)) return xdg;
    return QDir::homePath() + QStringLiteral("/.local/share");
}

QString LinuxUrlScheme::execQuote(const QString& argument) {
    QString quoted;
    for (const QChar c : argument) {
        // This pass escapes for the quoted argument, and the doubling below for the key's value:
        // "$" becomes "\$" and then "\\$", while a single backslash ends up as four.
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    // The key's value is itself escaped: each backslash doubles again, and "%" is a field code.
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString LinuxUrlScheme::desktopEntryText(const QString& programPath) {
    // A line break would end the Exec line and turn the rest of the path into a line of its own.
    // The empty result makes registerFor give up.
    if (programPath.contains(QLatin1Char('\n')) || programPath.contains(QLatin1Char('\r'))) return {};
    // Both values are filled in by one arg call, so a "%2" inside the path is not taken for a
    // place marker. "%u" stays as it is because Qt's markers need a digit.
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=pelskora_lms\n"
                          "Exec=%1 %u\n"
                          "Terminal=false\n"
                          "NoDisplay=true\n"
                          "MimeType=%2;\n")
        .arg(execQuote(programPath), kMimeType);
}

// Edits the text line by line so that other entries survive. Running it on its own output changes
// nothing, which lets writeText skip the write on later starts.
QString LinuxUrlScheme::withDefaultHandler(const QString& mimeApps) {
    const QString entry = kMimeType + QLatin1Char('=') + desktopFileName();
    QStringList lines = mimeApps.split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
    qsizetype start = -1;
    for (qsizetype i = 0; i < lines.size() && start < 0; ++i)
        if (lines[i].trimmed() == kDefaultsSection) start = i;
    if (start < 0) {
        if (!lines.isEmpty()) lines << QString();
        lines << kDefaultsSection << entry;
        return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    }
    qsizetype end = start + 1;
    while (end < lines.size() && !lines[end].trimmed().startsWith(QLatin1Char('['))) ++end;
    for (qsizetype i = start + 1; i < end; ++i) {
        // The "=" is part of the match, so a longer scheme name with the same beginning is not
        // overwritten.
        if (lines[i].trimmed().startsWith(kMimeType + QLatin1Char('='))) {
            lines[i] = entry;
            return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
        }
    }
    while (end > start + 1 && lines[end - 1].trimmed().isEmpty()) --end;
    // Blank lines at the section's end stay below the new entry. With the section header at 0, an
    // entry at 1, a blank at 2 and the next header at 3, end steps from 3 back to 2 and the entry
    // goes there.
    lines.insert(end, entry);
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

bool LinuxUrlScheme::registerFor(const QString& programPath, const QString& dataHome) {
    const QString entry = desktopEntryText(programPath);
    if (entry.isEmpty()) {
        qWarning().noquote() << "[url-scheme] the program path cannot be registered; links will not open the program";
        return false;
    }
    const QString folder = QDir(dataHome).filePath(QStringLiteral("applications"));
    if (!QDir().mkpath(folder)) {
        qWarning().noquote() << "[url-scheme] cannot create" << folder << "; links will not open the program";
        return false;
    }
    if (!writeText(QDir(folder).filePath(desktopFileName()), entry)) return false;
    const QString mimeAppsPath = QDir(folder).filePath(QStringLiteral("mimeapps.list"));
    QFile existing(mimeAppsPath);
    QString mimeApps;
    // When there is no such file yet, the text stays empty and the edit produces just the section
    // and its entry.
    if (existing.open(QIODevice::ReadOnly)) mimeApps = QString::fromUtf8(existing.readAll());
    existing.close();
    return writeText(mimeAppsPath, withDefaultHandler(mimeApps));
}

}  // namespace host
