/*
 * Keeps live-class attendance and the reminder map in the preferences as JSON text. Nothing is
 * cached: each call reads the stored value, and changes are written back whole. Storage or parsing
 * errors are caught in the methods, which log them or return an empty answer. The class times
 * nothing itself; it only remembers which meetings have a reminder and when they start.
 */
#include "app/services/live_class/live_class_service.h"

#include "app/helpers/clock.h"
#include "app/services/live_class/live_class_log.h"
#include "app/services/storage/preferences.h"

using namespace json_kit;

namespace {

// The reminder map, or a failure when the stored text is not a JSON object (null counts as empty).
Json readReminders(Preferences& prefs) {
    // A key not yet stored reads as an empty map. Text of another shape throws, which makes the
    // writers stop before saving and so leaves the stored text as it was. Callers must catch.
    const QString text = prefs.getString(QLatin1String(LiveClassService::kRemindersKey)).value_or(QStringLiteral("{}"));
    Json map = parse(text.toStdString());
    if (map.is_null()) return Json::object();
    if (!map.is_object()) throw std::runtime_error("stored reminders are not a JSON object");
    return map;
}

}  // namespace

LiveClassService::LiveClassService(Preferences* preferences, QObject* parent) : QObject(parent), preferences_(preferences) {}

Preferences& LiveClassService::prefs() const { return preferences_ ? *preferences_ : Preferences::instance(); }

// Formats the calendar day in the time's own zone, month and day padded to two digits: year 2031,
// month 3, day 5 gives "20310305".
QString LiveClassService::yyyymmdd(const QDateTime& when) {
    const QDate d = when.date();
    return QString::number(d.year()) + QStringLiteral("%1%2").arg(d.month(), 2, 10, QLatin1Char('0')).arg(d.day(), 2, 10, QLatin1Char('0'));
}

// Adds at most one entry per meeting and calendar day, newest first.
void LiveClassService::recordAttendance(const QString& meetingNumber, const QString& topic) {
    if (meetingNumber.isEmpty()) return;
    try {
        QStringList kept;
        const QString today = yyyymmdd(Clock::now());
        for (const QString& entry : prefs().getStringList(QLatin1String(kAttendanceKey)).value_or(QStringList())) {
            const Json j = parse(entry.toStdString());
            // Entries that are not objects are left out of `kept` and so disappear with the next
            // write.
            if (!j.is_object()) continue;
            const QDateTime joined = QDateTime::fromString(textForm(valueAt(j, "joinedAt")), Qt::ISODateWithMs);
            // Already recorded today: leaves before the write, so the stored list stays untouched.
            // An entry with an unreadable time cannot match and is kept.
            if (textForm(valueAt(j, "meetingId")) == meetingNumber && joined.isValid() && yyyymmdd(joined) == today) return;
            kept.append(entry);
        }
        const Json entry{{"meetingId", meetingNumber.toStdString()},
                         {"topic", topic.toStdString()},
                         {"joinedAt", Clock::now().toString(Qt::ISODateWithMs).toStdString()}};
        // Put at the front so that trimming from the back drops the oldest entries.
        kept.prepend(QString::fromStdString(entry.dump()));
        while (kept.size() > kMaxAttendance) kept.removeLast();
        prefs().setStringList(QLatin1String(kAttendanceKey), kept);
    } catch (const std::exception& e) {
        qCDebug(lcLiveClass).noquote() << "LiveClassService.recordAttendance failed: " + QString::fromUtf8(e.what());
    }
}

void LiveClassService::setReminder(const QString& meetingNumber, const QDateTime& start) {
    if (meetingNumber.isEmpty()) return;
    try {
        Json map = readReminders(prefs());
        // Replaces any earlier start of the same meeting. The format must match the one
        // reminderStart reads.
        map[meetingNumber.toStdString()] = start.toString(Qt::ISODateWithMs).toStdString();
        prefs().setString(QLatin1String(kRemindersKey), QString::fromStdString(map.dump()));
        // Sent after the write, so listeners that read the map see the new state; a failure sends
        // nothing.
        emit remindersChanged();
    } catch (const std::exception& e) {
        qCDebug(lcLiveClass).noquote() << "LiveClassService.setReminder failed: " + QString::fromUtf8(e.what());
    }
}

void LiveClassService::cancelReminder(const QString& meetingNumber) {
    try {
        Json map = readReminders(prefs());
        // Erasing an id that is not in the map changes nothing, yet the map is still saved and the
        // signal sent.
        map.erase(meetingNumber.toStdString());
        prefs().setString(QLatin1String(kRemindersKey), QString::fromStdString(map.dump()));
        emit remindersChanged();
    } catch (const std::exception& e) {
        qCDebug(lcLiveClass).noquote() << "LiveClassService.cancelReminder failed: " + QString::fromUtf8(e.what());
    }
}

// Tells whether the map has an entry, whatever its start time, so a class already past can still
// count. An unreadable map gives false.
bool LiveClassService::isReminded(const QString& meetingNumber) const {
    try {
        return readReminders(prefs()).contains(meetingNumber.toStdString());
    } catch (const std::exception&) {
        return false;
    }
}

// Gives the ids as a list of its own, so the map may be changed while walking it. An unreadable
// map gives an empty list.
QStringList LiveClassService::remindedMeetingIds() const {
    QStringList ids;
    try {
        const Json map = readReminders(prefs());
        for (auto it = map.begin(); it != map.end(); ++it) ids.append(QString::fromStdString(it.key()));
    } catch (const std::exception&) {
    }
    return ids;
}

std::optional<QDateTime> LiveClassService::reminderStart(const QString& meetingNumber) const {
    try {
        const Json map = readReminders(prefs());
        // The temporary std::string behind c_str() lives until this statement ends, which covers
        // the lookup; do not split the pointer off into its own variable.
        const QDateTime start = QDateTime::fromString(textForm(valueAt(map, meetingNumber.toStdString().c_str())), Qt::ISODateWithMs);
        if (start.isValid()) return start;
    } catch (const std::exception&) {
    }
    // Reached alike for an unknown meeting, a time that does not parse and an unreadable map.
    return std::nullopt;
}
