/*
 * Ties notification categories to their preference keys, their printable names and the category
 * text in a push message's data. The three functions share only the enum, so a new category has to
 * be added in each place that should know it.
 */
#include "app/services/notifications/notification_category.h"

namespace notification_category {

const QList<NotificationSwitch>& switches() {
    // Built once on the first call and kept for the life of the process, so the returned reference
    // stays valid. alwaysShow has no row, hence no switch.
    static const QList<NotificationSwitch> table{
        {NotificationCategory::dailyReview, "notif_daily_review_v1", "daily_review"},
        {NotificationCategory::streakRisk, "notif_streak_risk_v1", "streak_risk"},
        {NotificationCategory::liveClass, "live_class_reminders_enabled_v1", "live_class"},
        {NotificationCategory::newContent, "notif_new_content_v1", "new_content"},
        {NotificationCategory::doubtReply, "notif_doubt_replies_v1", "doubt_reply"},
        {NotificationCategory::billing, "notif_billing_v1", "billing"},
        {NotificationCategory::shipment, "notif_shipment_v1", "shipment"},
    };
    return table;
}

QString name(NotificationCategory category) {
    // Indexed by the enum's numeric value, so the order must match the enum: value 2 gives
    // "NotificationCategory.liveClass". An enumerator beyond the last name would read past the
    // array.
    static const char* names[] = {"dailyReview", "streakRisk", "liveClass", "newContent", "doubtReply", "billing", "shipment", "alwaysShow"};
    return QStringLiteral("NotificationCategory.") + QLatin1String(names[int(category)]);
}

NotificationCategory fromData(const Json& data) {
    const Json& v = json_kit::valueAt(data, "category");
    if (v.is_null()) return NotificationCategory::alwaysShow;
    // Lower-cased first, so "Billing" matches too.
    const QString c = json_kit::textForm(v).toLower();
    if (c == QLatin1String("daily_review")) return NotificationCategory::dailyReview;
    if (c == QLatin1String("streak_risk")) return NotificationCategory::streakRisk;
    if (c == QLatin1String("live_class")) return NotificationCategory::liveClass;
    if (c == QLatin1String("new_content")) return NotificationCategory::newContent;
    if (c == QLatin1String("doubt_reply")) return NotificationCategory::doubtReply;
    if (c == QLatin1String("billing")) return NotificationCategory::billing;
    if (c == QLatin1String("new_order") || c == QLatin1String("out_for_delivery") || c == QLatin1String("delivered") ||
        c == QLatin1String("shipment_update"))
        return NotificationCategory::shipment;
    // Unknown text is treated like a missing category.
    return NotificationCategory::alwaysShow;
}

}  // namespace notification_category
