/*
 * Supplies the week of themes, sorts a day into past, today or future by the UTC weekday, and cuts
 * the display date out of a timestamp.
 */
#include "app/modules/challenges/store/challenge_week.h"

#include <QRegularExpression>

const QList<challenge_week::Day>& challenge_week::days() {
    static const QList<Day> week{
        {0, QStringLiteral("Sun"), QStringLiteral("Showdown"), QStringLiteral("💀")},
        {1, QStringLiteral("Mon"), QStringLiteral("Mixed"), QStringLiteral("🎯")},
        {2, QStringLiteral("Tue"), QStringLiteral("Trauma"), QStringLiteral("🚑")},
        {3, QStringLiteral("Wed"), QStringLiteral("Weak Day"), QStringLiteral("📈")},
        {4, QStringLiteral("Thu"), QStringLiteral("Throwback"), QStringLiteral("⏪")},
        {5, QStringLiteral("Fri"), QStringLiteral("Sprint"), QStringLiteral("⚡")},
        {6, QStringLiteral("Sat"), QStringLiteral("Subject"), QStringLiteral("📚")},
    };
    return week;
}

// Qt numbers Monday 1 to Sunday 7; the remainder turns Sunday into 0 and leaves the rest, so
// Wednesday stays 3.
int challenge_week::todayNumber(const QDateTime& now) { return now.toUTC().date().dayOfWeek() % 7; }

challenge_week::DayState challenge_week::stateOf(int dayNumber, const QDateTime& now) {
    const int today = todayNumber(now);
    if (dayNumber == today) return DayState::today;
    // Both numbers belong to one week that starts on Sunday: on a Wednesday, 0 to 2 are past and 4
    // to 6 future.
    return dayNumber < today ? DayState::past : DayState::future;
}

QString challenge_week::historyDate(const QString& createdAt) {
    // The timestamp's own calendar date: the leading "YYYY-MM-DD" of a readable ISO-8601 text.
    static const QRegularExpression date(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})"));
    const QRegularExpressionMatch m = date.match(createdAt);
    if (!m.hasMatch()) return QStringLiteral("—");
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // The pattern accepts any digits, so "2024-02-31" matches and is turned away here.
    if (!d.isValid()) return QStringLiteral("—");
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}
