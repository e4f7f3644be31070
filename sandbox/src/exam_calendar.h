#pragma once
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>

namespace sandbox {

// The one exam each student prepares for and its day. Every reply that counts days to the exam
// or lays out a runway (the coach, the planners, the countdown card, the profile's target) reads
// it here, so no two screens name different days. Until a student picks a day of their own (the
// smart planner, the Lite setup, the revision plan) it is the track's exam day: the second Sunday
// of the month three months after the sandbox started, 09:00 local time, which is also what the
// remote configuration's countdown carries.
class ExamCalendar {
public:
    static constexpr const char* kExamName = "NEET SS";

    // The track's exam day, counted from the seed's day.
    static QDate trackDay(QDate seedDay);
    // The exam's hour on its day, local time.
    static QTime examTime() { return QTime(9, 0); }
    // The exam's moment on the track's day, local time.
    static QDateTime trackMoment(QDate seedDay) { return QDateTime(trackDay(seedDay), examTime()); }

    // The student's exam day: their own choice, else the track's.
    QDate dayOf(const QString& userId) const;
    // Whole days from `today` to the student's exam day; never below 0.
    int daysLeft(const QString& userId, QDate today = QDate()) const;
    // The student's own choice; an invalid day is ignored.
    void choose(const QString& userId, QDate day);
    // "NEET SS 2027": the exam and the year of its day, as the profile names the target.
    static QString targetName(QDate day) { return QStringLiteral("%1 %2").arg(QLatin1String(kExamName)).arg(day.year()); }

    void clear() { chosen_.clear(); }

private:
    QHash<QString, QDate> chosen_;
};

}  // namespace sandbox
