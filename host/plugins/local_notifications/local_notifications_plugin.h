#pragma once
#include <QHash>
#include <QObject>
#include <QPointer>

class QSystemTrayIcon;
namespace engine { class EventStream; class PluginRegistrar; }

namespace host::plugins {

// Desktop notifications (live-class reminders, pushes that arrive while the window is in the
// background), shown as balloon messages of a tray icon. The app times them; this plug-in only
// shows them.
//
// Channel "pelskora/local_notifications" (arguments are maps):
//   initialize {appName?}          -> bool: true when the desktop can show notifications
//                                      (a system tray exists); "unavailable" otherwise.
//   show {id: int, title, body}    -> null; "unavailable" without a system tray.
//   cancel {id: int}               -> bool: whether a shown notification of that id was
//                                      withdrawn (balloons close by themselves; the id is forgotten).
// Event channel "pelskora/local_notifications/events": {"id": int} when the student clicks
// the latest notification.
class LocalNotificationsPlugin : public QObject {
    Q_OBJECT
public:
    explicit LocalNotificationsPlugin(const engine::PluginRegistrar& registrar);
    static void registerWith(const engine::PluginRegistrar& registrar);

private:
    bool ensureTray();
    QPointer<QSystemTrayIcon> tray_;
    engine::EventStream* events_;
    int lastShownId_ = -1;
};

}  // namespace host::plugins
