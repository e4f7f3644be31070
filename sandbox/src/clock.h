#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <string>

namespace sandbox {

// The times the route files write into their replies and books, read in one place so every
// route writes the same form.

// Now, as the platform writes its timestamps: UTC, ISO 8601 with milliseconds.
inline QString utcNowText() { return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs); }
inline std::string utcNowString() { return utcNowText().toStdString(); }
inline qint64 nowMs() { return QDateTime::currentMSecsSinceEpoch(); }
// Today on the machine's calendar ("2024-05-31"): the day the study streaks count in.
inline QString localDateText() { return QDate::currentDate().toString(Qt::ISODate); }

// The instant the sandbox's seed was laid out: its first read, to the whole minute. Everything the
// seed schedules (live classes, the exam day) is a fixed offset from it, so a schedule does not
// slide while the sandbox runs, however often the program starts against it; a reset keeps it.
inline QDateTime seedInstant() {
    static const QDateTime at = [] {
        QDateTime now = QDateTime::currentDateTimeUtc();
        now.setTime(QTime(now.time().hour(), now.time().minute()));
        return now;
    }();
    return at;
}

}  // namespace sandbox
