#pragma once
#include <QDateTime>
#include <QString>
#include <optional>

// What the about screen shows, without widgets.
namespace about_content {

// The body, chosen in this order: a spinner while the home store loads, the offline page when
// it found no connection, nothing while the app settings load, else the list.
enum class Body { spinner, offline, blank, list };
Body body(bool homeLoading, bool connected, bool settingsLoading);

// "never (offline)", "just now", "45 sec ago", "12 min ago", "1 hr ago", "1 day ago", "3 days ago".
QString formatSynced(const std::optional<QDateTime>& fetchedAt, const QDateTime& now);

// The operating system the app runs on, as support asks for it.
QString platformLabel();
QString channelLabel();

// The contact links: a mailto for the address; WhatsApp's click-to-chat with "91" and the
// phone's digits. Empty when nothing usable is left.
QString emailLink(const QString& email);
QString whatsAppLink(const QString& phone);

}  // namespace about_content
