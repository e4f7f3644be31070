/*
 * Shows notifications as system tray messages and reports clicks on them as events. The tray icon
 * is made on first need by ensureTray, which both initialize and show call, so show also works on
 * its own. One id is remembered, that of the latest message, and it links show, cancel and the
 * click event.
 */
#include "host/plugins/local_notifications/local_notifications_plugin.h"

#include <QApplication>
#include <QSystemTrayIcon>

#include "engine/channel_names.h"
#include "engine/event_channel.h"
#include "engine/messenger.h"
#include "engine/plugin_registrar.h"
#include "host/plugins/call_args.h"
#include "host/plugins/method_table.h"

namespace host::plugins {

LocalNotificationsPlugin::LocalNotificationsPlugin(const engine::PluginRegistrar& registrar)
    : QObject(registrar.messenger()), events_(registrar.eventStream(QString::fromLatin1(engine::channels::kLocalNotificationsEvents))) {
    using engine::MethodCall;
    MethodTable(QString::fromLatin1(engine::channels::kLocalNotifications))
        .on(QStringLiteral("initialize"), [this](const MethodCall& call) -> QVariant {
            const CallArgs args(call);
            args.optString(QStringLiteral("appName"));
            if (!ensureTray()) throw unavailable(QStringLiteral("no system tray on this desktop"));
            return true;
        })
        .on(QStringLiteral("show"), [this](const MethodCall& call) -> QVariant {
            const CallArgs args(call);
            const int id = int(args.integer(QStringLiteral("id")));
            const QString title = args.string(QStringLiteral("title"));
            const QString body = args.string(QStringLiteral("body"));
            if (!ensureTray()) throw unavailable(QStringLiteral("no system tray on this desktop"));
            // Replaces the earlier id, so after showing 7 and then 8 a click reports 8.
            lastShownId_ = id;
            tray_->showMessage(title, body, QSystemTrayIcon::Information, 10000);
            return QVariant();
        })
        .on(QStringLiteral("cancel"), [this](const MethodCall& call) -> QVariant {
            const CallArgs args(call);
            const int id = int(args.integer(QStringLiteral("id")));
            // Only the latest id can be cancelled; any other gives false. Setting -1 means a later
            // click sends no event.
            if (id != lastShownId_) return false;
            lastShownId_ = -1;
            return true;
        })
        .install(registrar);
}

void LocalNotificationsPlugin::registerWith(const engine::PluginRegistrar& registrar) { new LocalNotificationsPlugin(registrar); }

// Returns true at once when the icon exists, so the click signal is connected only once. A failure
// is not remembered, and a tray that appears later is picked up by the next call.
bool LocalNotificationsPlugin::ensureTray() {
    if (tray_) return true;
    // QSystemTrayIcon belongs to Qt Widgets, so a plain QCoreApplication or QGuiApplication is
    // turned down as well.
    if (!QSystemTrayIcon::isSystemTrayAvailable() || !qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
    tray_ = new QSystemTrayIcon(QApplication::windowIcon(), this);
    tray_->setToolTip(QStringLiteral("pelskora_lms"));
    tray_->show();
    connect(tray_, &QSystemTrayIcon::messageClicked, this, [this] {
        // Reads the id at the time of the click, not when the icon was made. Negative ids count as
        // none.
        if (lastShownId_ >= 0) events_->send(QVariantMap{{QStringLiteral("id"), lastShownId_}});
    });
    return true;
}

}  // namespace host::plugins
