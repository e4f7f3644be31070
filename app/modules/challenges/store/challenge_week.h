#pragma once
#include <QDateTime>
#include <QList>
#include <QString>

// The hub's fixed week of daily themes, Sunday first, and which tile is today by the UTC date.
namespace challenge_week {
struct Day {
    int number;  // 0 Sunday … 6 Saturday
    QString label;
    QString theme;
    QString emoji;
};
enum class DayState { past, today, future };

const QList<Day>& days();
// Sunday 0 … Saturday 6 of `now` in UTC.
int todayNumber(const QDateTime& now);
DayState stateOf(int dayNumber, const QDateTime& now);
// "2024-03-07" from the timestamp's own date (not converted to local time); "—" when unreadable.
QString historyDate(const QString& createdAt);
}  // namespace challenge_week
