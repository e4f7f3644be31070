#pragma once
#include "app/core/app_export.h"
#include <QDateTime>
#include <QString>
#include <QTimeZone>

class LocalNotifier;

// Schedules and cancels the daily reminder to do the spaced review of note cards. Times are
// wall-clock times in "Asia/Kolkata", whatever zone the device is set to. The reminder is armed
// only when the settings are saved.
class APP_EXPORT SrsDailyReminderService {
public:
    static constexpr int kNotificationId = 4201;
    static constexpr const char* kZone = "Asia/Kolkata";

    explicit SrsDailyReminderService(LocalNotifier& notifier) : notifier_(notifier) {}

    // Replaces any pending reminder with one at the next occurrence of "HH:MM". An hour outside
    // 0…23 (or no number) gives 8, a minute outside 0…59 (or no number) gives 0.
    void schedule(const QString& reminderTime);
    void cancel();

    bool isReady() const { return ready_; }
    // The hour and minute read from a reminder time text.
    static std::pair<int, int> parseTime(const QString& reminderTime);
    // The next moment at that hour and minute in the reminder's zone, from `now`.
    static QDateTime nextOccurrence(int hour, int minute, const QDateTime& now);

private:
    bool ensureReady();

    LocalNotifier& notifier_;
    bool ready_ = false;
};
