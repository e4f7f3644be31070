#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <memory>

class LiveClassService;
class Preferences;
namespace engine { class Messenger; }

// The live-class reminders: the lead time before a class (5, 15, 30 or 60 minutes), the on/off
// switch, and the reminders themselves. Reminders are timed inside the running program and
// shown as desktop notifications through the local-notifications plug-in; the ones still ahead
// are timed again at the next start from the reminder map.
class APP_EXPORT LiveClassNotificationService : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kLeadKey = "live_class_reminder_lead_min_v1";
    static constexpr const char* kEnabledKey = "live_class_reminders_enabled_v1";

    LiveClassNotificationService(LiveClassService& classes, Preferences* preferences = nullptr, engine::Messenger* messenger = nullptr,
                                 QObject* parent = nullptr);

    int getLeadMinutes() const;
    void setLeadMinutes(int minutes);
    // Off cancels every timed reminder (the reminder map stays, so switching on again restores them).
    QCoro::Task<void> setGloballyEnabled(bool on);
    bool remindersEnabled() const;

    // Times the reminder of a class and records it in the reminder map. False (nothing timed)
    // when reminders are off or the class has already started: the screen must not promise one.
    // `classId` is the class a tapped reminder opens (the meeting number when none is given).
    bool scheduleReminderFor(const QString& meetingNumber, const QString& topic, const QDateTime& start,
                             const QString& classId = QString());
    // Stops the reminder and forgets it.
    void cancelReminder(const QString& meetingNumber);
    // Stops every timed reminder; the map is kept.
    void cancelAllReminders();
    // Times again every reminder of the map whose class is still ahead (start-up).
    int restoreReminders();

    bool isScheduled(const QString& meetingNumber) const { return timers_.contains(meetingNumber); }
    // When the reminder of the class fires (for the screens and tests).
    std::optional<QDateTime> fireTime(const QString& meetingNumber) const;
    // The numeric notification id of a meeting (the same for scheduling and cancelling).
    static int notificationId(const QString& meetingNumber);

    // A shown reminder was clicked (the plug-in's event {"id": n}): the class is left as the
    // pending link ("pending_live_class_id" and "pending_live_class_at", now in milliseconds)
    // for the live classes' main screen, and reminderTapped asks for that screen. An id this
    // service did not show is ignored.
    void onNotificationTapped(int notificationId);
    static constexpr const char* kPendingIdKey = "pending_live_class_id";
    static constexpr const char* kPendingAtKey = "pending_live_class_at";

signals:
    // A reminder was shown (or handed to the plug-in) for the meeting.
    void reminderFired(const QString& meetingNumber);
    // A reminder of the class was clicked: the live classes should open.
    void reminderTapped(const QString& classId);

private:
    void arm(const QString& meetingNumber, const QString& topic);
    void listenForTaps();
    void fire(const QString& meetingNumber, const QString& topic);
    QCoro::Task<void> show(int id, QString title, QString body);
    Preferences& prefs() const;

    struct Pending {
        QDateTime fireAt;
        std::shared_ptr<QObject> guard;  // dropping it cancels the timer
        QString classId;
    };
    QHash<int, QString> shown_;  // notification id → the class it opens
    QObject* tapListener_ = nullptr;
    LiveClassService& classes_;
    Preferences* preferences_;
    engine::Messenger* messenger_;
    QHash<QString, Pending> timers_;
    bool initialised_ = false;
};
