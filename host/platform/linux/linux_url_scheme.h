#pragma once
#include <QString>

namespace host {

// The URL scheme on freedesktop systems: a desktop entry that opens the program with the
// link as its first argument, made the default handler of x-scheme-handler/morventazqd in
// the user's mimeapps.list. Both files live in $XDG_DATA_HOME/applications.
class LinuxUrlScheme {
public:
    static QString desktopFileName();  // "pelskora_lms-url-handler.desktop"
    // $XDG_DATA_HOME, or ~/.local/share when it is unset or not absolute.
    static QString dataHome();

    // The entry's text; empty when the path cannot be written in an Exec line (a line break).
    static QString desktopEntryText(const QString& programPath);
    // One Exec argument, quoted and escaped by the desktop-entry rules.
    static QString execQuote(const QString& argument);
    // mimeapps.list with our default handler set, every other line kept.
    static QString withDefaultHandler(const QString& mimeApps);

    // Writes both files under dataHome; false (with one log line) when a file cannot be written.
    static bool registerFor(const QString& programPath, const QString& dataHome);
};

}  // namespace host
