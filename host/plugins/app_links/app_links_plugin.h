#pragma once
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace engine { class EventStream; class PluginRegistrar; }

namespace host::plugins {

// App links: the link that started the process and the links the platform delivers later.
//
// Channel "pelskora/app_links" (arguments are maps; missing ones may be left out):
//   getInitialLink {}  -> text: the first process argument when it is an absolute URL with a
//                          scheme; null when there is none or it is malformed (logged).
//   getLatestLink {}   -> text: the newest link (the initial one until another arrives), or null.
// Event channel "pelskora/app_links/events": each later link as a text: from the platform's
// URL-open events, and from a later start of the program, which hands its link to the running
// one over a local socket (SingleInstance) and ends.
class AppLinksPlugin : public QObject {
    Q_OBJECT
public:
    AppLinksPlugin(const engine::PluginRegistrar& registrar, const QStringList& arguments);
    static void registerWith(const engine::PluginRegistrar& registrar, const QStringList& arguments);

    // The link in the arguments, or an empty text (a malformed one is logged).
    static QString linkFromArguments(const QStringList& arguments);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void deliver(const QUrl& url);
    static void raiseWindow();
    QString initial_;
    QString latest_;
    engine::EventStream* events_;
};

}  // namespace host::plugins
