#pragma once
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

#include "app/services/notifications/notification_inbox_service.h"

// The notification centre's categories, day groups, age labels and unread badges.
namespace notification_center_rules {

// One chip of the category row and its empty page.
struct Category {
    QString key;
    QString label;
    QString emptyTitle;
    QString emptyText;
    QString emptyIcon;
    bool offersPreferences = false;
};

// The six categories, in chip order.
const QList<Category>& categories();
// The empty page of `key`; an unknown key uses the "all" page.
const Category& categoryOf(const QString& key);
// The icon of an entry of `category`.
QString entryIcon(const QString& category);

// "Today", "Yesterday", "This week" or "Earlier", from the entry's own calendar date (no
// time-zone conversion) against the device's local date `today`.
QString bucket(const std::optional<QDateTime>& created, const QDate& today);
// The groups in display order.
const QStringList& bucketOrder();
// "just now", "5m ago", "3h ago", "2d ago", "1w ago", "1mo ago"; empty without a time.
QString relativeTime(const std::optional<QDateTime>& created, const QDateTime& now);
// Unread entries per category key.
QHash<QString, int> deriveCategoryUnread(const QList<NotificationItem>& items);
// The map with one less unread for `category` (the key dropped at 0); unchanged when absent.
QHash<QString, int> markCategoryItemRead(QHash<QString, int> unread, const QString& category);
// The chip count: the sum for "all", else the key's count.
int chipCount(const QHash<QString, int>& unread, const QString& key);
// "99+" from 100 on.
QString badgeText(int count);

// The card's accent, by kind of notification.
enum class Accent { accent, success, warning, danger };
Accent accentOf(const NotificationItem& item);

}  // namespace notification_center_rules
