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

}  // namespace sandbox
