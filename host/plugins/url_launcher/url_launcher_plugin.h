#pragma once
#include <QUrl>
#include <functional>

namespace engine { class PluginRegistrar; }

namespace host::plugins {

// URL launching through the system (QDesktopServices). Only http, https, mailto, tel and the
// app's own scheme "morventazqd" are opened; any other scheme (file, javascript, custom
// handlers) is refused with a log line, so a link from the server cannot start a local program.
//
// Channel "pelskora/url_launcher":
//   canLaunch {url: text}                      -> bool: well-formed and of an allowed scheme
//   launch {url: text, mode?: "externalApplication" | "platformDefault" | "inAppWebView"}
//                                              -> bool: true when the system opened it; false
//                                                 for a refused or malformed link (logged)
//   closeInAppWebView {}                       -> null
struct UrlLauncherPlugin {
    static void registerWith(const engine::PluginRegistrar& registrar);

    static bool isAllowed(const QUrl& url);
    // Whether the desktop names a program for the link's scheme. The freedesktop opener starts
    // detached and says yes before it finds there is no browser, so on such desktops the
    // handler is asked for first (xdg-mime, or $BROWSER for web links); elsewhere, and where
    // those tools are missing, the system's opener decides.
    static bool systemHasHandler(const QUrl& url);
    // Replaces the system opener (tests); an empty function restores it.
    static void setOpenerForTesting(std::function<bool(const QUrl&)> opener);
};

}  // namespace host::plugins
