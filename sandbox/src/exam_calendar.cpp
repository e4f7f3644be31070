/*
 * Works out each student's exam day: a chosen date if one is stored, otherwise a date derived from
 * the seed day and the exam read through standardOf_.
 */
#include "sandbox/src/exam_calendar.h"

#include <algorithm>

#include "sandbox/src/clock.h"

namespace sandbox {

QDate ExamCalendar::trackDay(QDate seedDay) {
    // A seed day of 10 January 2025 leads to April, whose first Sunday is the 6th, so the result
    // is 13 April.
    const QDate month = seedDay.addMonths(3);
    QDate day(month.year(), month.month(), 1);
    while (day.dayOfWeek() != Qt::Sunday) day = day.addDays(1);
    return day.addDays(7);
}

QDate ExamCalendar::trackDay(QDate seedDay, const QString& exam) {
    const QDate ss = trackDay(seedDay);
    if (exam == QLatin1String("NEET PG")) return ss.addDays(-7);
    if (exam == QLatin1String("INI-SS-ET")) return ss.addDays(7);
    return ss;
}

QString ExamCalendar::examOfStandard(const QString& standerdFor) {
    const QString text = standerdFor.trimmed();
    // The space after the name stops a longer word that merely begins with it from matching.
    for (const QString& exam : exams())
        if (text == exam || text.startsWith(exam + QLatin1Char(' '))) return exam;
    return QString::fromLatin1(kExamName);
}

QString ExamCalendar::examOf(const QString& userId) const {
    return examOfStandard(standardOf_ ? standardOf_(userId) : QString());
}

QDate ExamCalendar::dayOf(const QString& userId) const {
    return chosen_.value(userId, trackDay(seedInstant().toLocalTime().date(), examOf(userId)));
}

int ExamCalendar::daysLeft(const QString& userId, QDate today) const {
    if (!today.isValid()) today = QDate::currentDate();
    return int(std::max<qint64>(0, today.daysTo(dayOf(userId))));
}

void ExamCalendar::choose(const QString& userId, QDate day) {
    if (day.isValid()) chosen_.insert(userId, day);
}

}  // namespace sandbox
