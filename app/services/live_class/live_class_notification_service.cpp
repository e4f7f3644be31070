/*
 * Times live-class reminders inside the running program and shows them through the
 * local-notifications channel. scheduleReminderFor records the class in LiveClassService's map and
 * puts an entry in timers_; arm waits in steps, and fire removes the entry, remembers which class
 * the notification stands for and starts show. A click comes back over the event channel, is
 * looked up in shown_ and leaves a pending link in the preferences. The map outlives the timers,
 * which is how restoreReminders can rebuild them.
 */
#include "app/services/live_class/live_class_notification_service.h"

#include <QVariantMap>
#include <zlib.h>

#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/services/live_class/live_class_log.h"
#include "app/services/live_class/live_class_service.h"
#include "app/services/storage/preferences.h"
#include "engine/channel_names.h"
#include "engine/event_channel.h"
#include "engine/method_channel.h"

namespace {
// The lead times accepted on both reading and writing; 5 is also the fallback, so keep it in the
// list.
const QList<int> kLeadChoices{5, 15, 30, 60};
}

LiveClassNotificationService::LiveClassNotificationService(LiveClassService& classes, Preferences* preferences, engine::Messenger* messenger,
                                                           QObject* parent)
    : QObject(parent), classes_(classes), preferences_(preferences), messenger_(messenger) {}

// Without injected preferences the shared instance is used, looked up on each call.
Preferences& LiveClassNotificationService::prefs() const { return preferences_ ? *preferences_ : Preferences::instance(); }

// The CRC-32 of the number's UTF-8 bytes with the top bit cleared, so the id is stable between
// runs and fits a non-negative int. For "123456789" the checksum 0xCBF43926 becomes 0x4BF43926.
int LiveClassNotificationService::notificationId(const QString& meetingNumber) {
    const QByteArray bytes = meetingNumber.toUtf8();
    return int(crc32(0L, reinterpret_cast<const Bytef*>(bytes.constData()), uInt(bytes.size())) & 0x7fffffff);
}

int LiveClassNotificationService::getLeadMinutes() const {
    const qint64 stored = prefs().getInt(QLatin1String(kLeadKey)).value_or(5);
    // A stored value outside the choices, such as 20, reads as 5.
    return kLeadChoices.contains(int(stored)) ? int(stored) : 5;
}

void LiveClassNotificationService::setLeadMinutes(int minutes) {
    // An unlisted value is ignored without a word: the old setting stays and no timer moves.
    if (!kLeadChoices.contains(minutes)) return;
    prefs().setInt(QLatin1String(kLeadKey), minutes);
    restoreReminders();  // the reminders already timed move with the new lead time
}

bool LiveClassNotificationService::remindersEnabled() const { return prefs().getBool(QLatin1String(kEnabledKey)).value_or(true); }

QCoro::Task<void> LiveClassNotificationService::setGloballyEnabled(bool on) {
    // Must be stored before restoreReminders runs, because scheduleReminderFor reads this switch
    // and would refuse every reminder.
    prefs().setBool(QLatin1String(kEnabledKey), on);
    if (on) restoreReminders();
    else cancelAllReminders();
    // Nothing is awaited; this makes the function a coroutine whose work is done by the time it
    // finishes.
    co_return;
}

std::optional<QDateTime> LiveClassNotificationService::fireTime(const QString& meetingNumber) const {
    const auto it = timers_.constFind(meetingNumber);
    return it == timers_.constEnd() ? std::nullopt : std::optional<QDateTime>(it->fireAt);
}

bool LiveClassNotificationService::scheduleReminderFor(const QString& meetingNumber, const QString& topic, const QDateTime& start,
                                                       const QString& classId) {
    // Refusals come before any change, so a false result leaves the map and an earlier timer for
    // this meeting as they were.
    if (meetingNumber.isEmpty() || !start.isValid()) return false;
    if (!remindersEnabled()) {
        qCDebug(lcLiveClass) << "LiveClassNotificationService: reminders are switched off; skipping";
        return false;
    }
    const QDateTime now = Clock::now();
    if (start <= now) return false;
    classes_.setReminder(meetingNumber, start);
    timers_.remove(meetingNumber);  // a new schedule replaces the old timer
    // Never earlier than now. With a lead of 15 minutes a class at 10:00 fires at 09:45; scheduled
    // at 09:50, it fires at once.
    const QDateTime fireAt = std::max(now, start.addSecs(-60LL * getLeadMinutes()));
    // The fresh guard object ties the timer to this entry, so removing the entry also ends the
    // timer.
    timers_.insert(meetingNumber, Pending{fireAt, std::make_shared<QObject>(), classId.isEmpty() ? meetingNumber : classId});
    arm(meetingNumber, topic);
    return true;
}

// Waits for the entry's fire time, calling itself again after each full step. A wait of 10 days
// becomes one of 7 days and one of 3. An entry that is gone by then ends the chain.
void LiveClassNotificationService::arm(const QString& meetingNumber, const QString& topic) {
    const auto it = timers_.constFind(meetingNumber);
    if (it == timers_.constEnd()) return;
    // Timers run in steps of at most a week, so a class far ahead never overflows one.
    constexpr qint64 kStepMs = 7LL * 24 * 60 * 60 * 1000;
    const qint64 wait = Clock::now().msecsTo(it->fireAt);
    // `wait` is captured as measured at arming: longer than a step means this was an intermediate
    // stop, while exactly one step goes straight to fire.
    Clock::singleShot(std::min(wait, kStepMs), it->guard.get(), [this, meetingNumber, topic, wait] {
        if (wait > kStepMs) arm(meetingNumber, topic);
        else fire(meetingNumber, topic);
    });
}

void LiveClassNotificationService::fire(const QString& meetingNumber, const QString& topic) {
    // Read before the entry is removed on the next line, since the class id lives in it.
    const QString classId = timers_.value(meetingNumber).classId;
    timers_.remove(meetingNumber);
    const QString title = topic.isEmpty() ? QStringLiteral("Live class") : topic;
    const QString body = QStringLiteral("Your live class starts in %1 min.").arg(getLeadMinutes());
    const int id = notificationId(meetingNumber);
    // Recorded, and the tap listener set up, before the notification is requested, so that a quick
    // click already finds its class.
    shown_.insert(id, classId.isEmpty() ? meetingNumber : classId);
    listenForTaps();
    // The task holds a guarded pointer, so it ends quietly if the service was destroyed before it
    // started.
    QPointer<LiveClassNotificationService> self(this);
    startTask(QStringLiteral("LiveClassNotificationService.show"), [self, id, title, body]() -> QCoro::Task<void> {
        if (!self) co_return;
        auto task = self->show(id, title, body);
        co_await std::move(task);
    });
    // Sent without waiting for show, so it does not prove that the notification appeared.
    emit reminderFired(meetingNumber);
}

// Initialises the plug-in on first use, then asks it to show the notification. A failure in either
// step is logged and goes no further.
QCoro::Task<void> LiveClassNotificationService::show(int id, QString title, QString body) {
    const engine::MethodChannel channel(QString::fromLatin1(engine::channels::kLocalNotifications), messenger_);
    try {
        if (!initialised_) {
            auto init = channel.invoke(QStringLiteral("initialize"), QVariantMap{{"appName", "pelskora_lms"}});
            co_await std::move(init);
            // Set only after the call has succeeded, so a failed initialisation is tried again
            // with the next reminder.
            initialised_ = true;
        }
        auto call = channel.invoke(QStringLiteral("show"), QVariantMap{{"id", id}, {"title", title}, {"body", body}});
        co_await std::move(call);
    } catch (const std::exception& e) {
        qCDebug(lcLiveClass).noquote() << "LiveClassNotificationService: reminder not shown: " + QString::fromUtf8(e.what());
    }
}

void LiveClassNotificationService::cancelReminder(const QString& meetingNumber) {
    if (meetingNumber.isEmpty()) return;
    // Both places must be cleared: a map entry left behind would be timed again by
    // restoreReminders.
    timers_.remove(meetingNumber);
    classes_.cancelReminder(meetingNumber);
}

// Clearing the entries drops their guards, which stops the timers.
void LiveClassNotificationService::cancelAllReminders() { timers_.clear(); }

// Returns how many reminders were timed, not how many the map holds; started classes, unreadable
// times and switched-off reminders are not counted.
int LiveClassNotificationService::restoreReminders() {
    int timed = 0;
    // Walks a separate list of ids, which matters because scheduleReminderFor rewrites the stored
    // map during the loop.
    for (const QString& id : classes_.remindedMeetingIds()) {
        const std::optional<QDateTime> start = classes_.reminderStart(id);
        if (start && scheduleReminderFor(id, QString(), *start)) ++timed;
    }
    return timed;
}

// Runs its setup once, at the first reminder fired; the early return keeps a click from being
// handled by several listeners. The channel is owned by this object.
void LiveClassNotificationService::listenForTaps() {
    if (tapListener_) return;
    auto* events = new engine::EventChannel(QString::fromLatin1(engine::channels::kLocalNotificationsEvents), this, messenger_);
    connect(events, &engine::EventChannel::event, this, [this](const QVariant& value) {
        const QVariant id = value.toMap().value(QStringLiteral("id"));
        // Without this check an event lacking an id would be taken for notification 0.
        if (id.isValid()) onNotificationTapped(id.toInt());
    });
    tapListener_ = events;
}

// The entry stays in shown_, so the same notification can be clicked again.
void LiveClassNotificationService::onNotificationTapped(int notificationId) {
    const auto it = shown_.constFind(notificationId);
    if (it == shown_.constEnd()) return;
    const QString classId = *it;
    // Both keys are written before the signal, so a receiver can read the pending link straight
    // away.
    prefs().setString(QLatin1String(kPendingIdKey), classId);
    prefs().setInt(QLatin1String(kPendingAtKey), Clock::nowMs());
    emit reminderTapped(classId);
}
