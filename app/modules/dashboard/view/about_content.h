#pragma once
#include "app/core/app_export.h"
#include <QDateTime>
#include <QString>
#include <optional>

// What the about screen shows, without widgets.
namespace about_content {

// The body, chosen in this order: a spinner while the home store loads, the offline page when
// it found no connection, nothing while the app settings load, else the list.
enum class Body { spinner, offline, blank, list };
APP_EXPORT Body body(bool homeLoading, bool connected, bool settingsLoading);

// "never (offline)", "just now", "45 sec ago", "12 min ago", "1 hr ago", "1 day ago", "3 days ago".
APP_EXPORT QString formatSynced(const std::optional<QDateTime>& fetchedAt, const QDateTime& now);

// The operating system the app runs on, as support asks for it.
APP_EXPORT QString platformLabel();
APP_EXPORT QString channelLabel();

// The contact links: a mailto for the address; WhatsApp's click-to-chat with "91" and the
// phone's digits. Empty when nothing usable is left.
APP_EXPORT QString emailLink(const QString& email);
APP_EXPORT QString whatsAppLink(const QString& phone);

}  // namespace about_content
