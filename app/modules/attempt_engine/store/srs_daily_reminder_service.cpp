/*
 * Turns a reminder time text into one pending local notification. Scheduling first makes sure the
 * notifier is initialized, then parses the text, finds the next matching moment in the reminder
 * zone and swaps the pending notification under a fixed id. Standard exceptions from the notifier
 * are logged and not passed on to the caller.
 */
#include "app/modules/attempt_engine/store/srs_daily_reminder_service.h"

#include "app/helpers/clock.h"
#include "app/modules/attempt_engine/store/attempt_log.h"
#include "app/modules/attempt_engine/store/local_notifier.h"

namespace {
namespace srs_reminder_detail {

QTimeZone reminderZone() {
    const QTimeZone zone(SrsDailyReminderService::kZone);
    // Without that zone in the database the device's own zone stands in.
    return zone.isValid() ? zone : QTimeZone::systemTimeZone();
}

}  // namespace srs_reminder_detail
}  // namespace


// Initializes the notifier once. A failure leaves ready_ false, so the next schedule or cancel
// tries again.
bool SrsDailyReminderService::ensureReady() {
    if (ready_) return true;
    try {
        notifier_.initialize();
        ready_ = true;
    } catch (const std::exception& e) {
        qCWarning(lcAttempt).noquote() << "SrsDailyReminderService init failed: " + QString::fromUtf8(e.what());
    }
    return ready_;
}

// Hour and minute fall back separately: "25:30" gives 8:30, "9" gives 9:00 and an empty text gives
// 8:00. Parts after the second are ignored.
std::pair<int, int> SrsDailyReminderService::parseTime(const QString& reminderTime) {
    const QStringList parts = reminderTime.split(QLatin1Char(':'));
    bool hourOk = false;
    bool minuteOk = false;
    int hour = parts.value(0).trimmed().toInt(&hourOk);
    int minute = parts.size() > 1 ? parts.at(1).trimmed().toInt(&minuteOk) : 0;
    // A time the clock cannot show is not scheduled on a rolled-over day: it falls back.
    if (!hourOk || hour < 0 || hour > 23) hour = 8;
    if (!minuteOk || minute < 0 || minute > 59) minute = 0;
    return {hour, minute};
}

QDateTime SrsDailyReminderService::nextOccurrence(int hour, int minute, const QDateTime& now) {
    const QTimeZone zone = srs_reminder_detail::reminderZone();
    // The date must come from the reminder zone, as the day there can differ from the day in the
    // zone of now.
    const QDateTime local = now.toTimeZone(zone);
    QDateTime at(local.date(), QTime(hour, minute), zone);
    // With 8:00 asked for, 7:30 gives today and 9:00 gives tomorrow; exactly 8:00 stays today.
    if (at < local) at = at.addSecs(24 * 3600);
    return at;
}

void SrsDailyReminderService::schedule(const QString& reminderTime) {
    if (!ensureReady()) return;
    try {
        const auto [hour, minute] = parseTime(reminderTime);
        const QDateTime at = nextOccurrence(hour, minute, Clock::now());
        notifier_.cancel(kNotificationId);
        notifier_.schedule(kNotificationId, at, QStringLiteral("Time for your spaced review"),
                           QStringLiteral("Your note cards are waiting. A few minutes keeps the streak going."));
    } catch (const std::exception& e) {
        qCWarning(lcAttempt).noquote() << "SrsDailyReminderService schedule failed: " + QString::fromUtf8(e.what());
    }
}

void SrsDailyReminderService::cancel() {
    if (!ensureReady()) return;
    try {
        notifier_.cancel(kNotificationId);
    } catch (const std::exception& e) {
        qCWarning(lcAttempt).noquote() << "SrsDailyReminderService cancel failed: " + QString::fromUtf8(e.what());
    }
}
