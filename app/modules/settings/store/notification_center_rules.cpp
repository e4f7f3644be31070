#include "app/modules/settings/store/notification_center_rules.h"

namespace notification_center_rules {

const QList<Category>& categories() {
    static const QList<Category> all{
        {"all", "All", "Your inbox is quiet",
         "Reminders, exam unlocks, replies, and order updates will show up here. Tune which alerts you want from Preferences.",
         "notifications_active", true},
        {"study", "Study", "All caught up on study reminders", "We'll ping you here when a daily plan, SRS deck, or streak nudge is ready.",
         "menu_book", true},
        {"exams", "Exams", "No exam updates yet",
         "Mock-exam unlocks, leaderboard moves, and result-ready pings show up here as soon as they happen.", "checklist", false},
        {"orders", "Orders", "No order updates", "Once you place an order, every status change — payment, dispatch, delivery — lands here.",
         "local_shipping", false},
        {"subscription", "Plans", "No plan notifications", "Renewals, payment receipts and plan changes will appear here.", "badge", false},
        {"security", "Security", "Everything looks safe", "No security alerts on your account right now. That's a good thing.", "verified_user", false},
    };
    return all;
}

const Category& categoryOf(const QString& key) {
    for (const Category& c : categories())
        if (c.key == key) return c;
    return categories().first();
}

QString entryIcon(const QString& category) {
    static const QHash<QString, QString> icons{{"study", "menu_book"}, {"exams", "timer"}, {"orders", "local_shipping"},
                                               {"subscription", "card_membership"}, {"security", "shield"}};
    return icons.value(category, QStringLiteral("notifications"));
}

const QStringList& bucketOrder() {
    static const QStringList order{"Today", "Yesterday", "This week", "Earlier"};
    return order;
}

QString bucket(const std::optional<QDateTime>& created, const QDate& today) {
    if (!created || !created->isValid()) return QStringLiteral("Earlier");
    const QDate day = created->date();
    if (day == today) return QStringLiteral("Today");
    if (day == today.addDays(-1)) return QStringLiteral("Yesterday");
    if (day > today.addDays(-7)) return QStringLiteral("This week");
    return QStringLiteral("Earlier");
}

QString relativeTime(const std::optional<QDateTime>& created, const QDateTime& now) {
    if (!created || !created->isValid()) return {};
    const qint64 secs = created->secsTo(now);
    if (secs < 60) return QStringLiteral("just now");
    if (secs < 3600) return QStringLiteral("%1m ago").arg(secs / 60);
    if (secs < 86400) return QStringLiteral("%1h ago").arg(secs / 3600);
    const qint64 days = secs / 86400;
    if (days < 7) return QStringLiteral("%1d ago").arg(days);
    const qint64 weeks = days / 7;
    if (weeks <= 4) return QStringLiteral("%1w ago").arg(weeks);
    return QStringLiteral("%1mo ago").arg(days / 30);
}

QHash<QString, int> deriveCategoryUnread(const QList<NotificationItem>& items) {
    QHash<QString, int> unread;
    for (const NotificationItem& item : items)
        if (!item.openedAt) ++unread[item.category];
    return unread;
}

QHash<QString, int> markCategoryItemRead(QHash<QString, int> unread, const QString& category) {
    const int n = unread.value(category, 0);
    if (n <= 0) return unread;
    if (n == 1)
        unread.remove(category);
    else
        unread[category] = n - 1;
    return unread;
}

int chipCount(const QHash<QString, int>& unread, const QString& key) {
    if (key != QLatin1String("all")) return unread.value(key, 0);
    int sum = 0;
    for (int n : unread) sum += n;
    return sum;
}

QString badgeText(int count) { return count >= 100 ? QStringLiteral("99+") : QString::number(count); }

Accent accentOf(const NotificationItem& item) {
    const QString& t = item.type;
    if (t == QLatin1String("streak_reminder") || t == QLatin1String("mock_improvement")) return Accent::success;
    if (t == QLatin1String("study_gap_5d") || t == QLatin1String("study_gap_14d") || t == QLatin1String("flash_sale")) return Accent::warning;
    if (t == QLatin1String("security")) return Accent::danger;
    if (item.category == QLatin1String("exams")) return Accent::danger;
    if (item.category == QLatin1String("subscription")) return Accent::warning;
    return Accent::accent;
}

}  // namespace notification_center_rules
