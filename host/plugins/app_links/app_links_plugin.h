#pragma once
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace engine { class EventStream; class PluginRegistrar; }

namespace host::plugins {

// App links: the link that started the process and the links the platform delivers later.
//
// Channel "pelskora/app_links" (arguments are maps; missing ones may be left out):
//   getInitialLink {}  -> text: the first process argument when it is a link of the app (see
//                          isAppLink); null when there is none, it is malformed or it is
//                          another kind of link (logged).
//   getLatestLink {}   -> text: the newest link (the initial one until another arrives), or null.
// Event channel "pelskora/app_links/events": each later link as a text, from the platform's
// URL-open events. A link opened from the system starts a program of its own (there is no
// single-instance hand-over), so on Windows and Linux the link always arrives as the first
// argument of a new process.
class AppLinksPlugin : public QObject {
    Q_OBJECT
public:
    AppLinksPlugin(const engine::PluginRegistrar& registrar, const QStringList& arguments);
    static void registerWith(const engine::PluginRegistrar& registrar, const QStringList& arguments);

    // The link in the arguments, or an empty text (a malformed or foreign one is logged).
    static QString linkFromArguments(const QStringList& arguments);
    // A link the app opens: of the program's own scheme, or http(s) to one of the platform's
    // web hosts. Anything else (file:, another site) never becomes the app's link.
    static bool isAppLink(const QUrl& url);
    // The platform's web hosts, in lower case: the build setting PELSKORA_WEB_HOSTS
    // (comma-separated), or the environment variable of that name.
    static QStringList webHosts();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void deliver(const QUrl& url);
    QString initial_;
    QString latest_;
    engine::EventStream* events_;
};

}  // namespace host::plugins
