#pragma once
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

namespace sandbox {

// The one exam each student prepares for and its day. Every reply that counts days to the exam
// or lays out a runway (the coach, the planners, the countdown card, the profile's target) reads
// it here, so no two screens name different days. Until a student picks a day of their own (the
// smart planner, the Lite setup, the revision plan) it is the track's exam day: the second Sunday
// of the month three months after the sandbox started, 09:00 local time, which is also what the
// remote configuration's countdown carries.
//
// Each exam offered at sign-up (NEET SS, INI-SS-ET, NEET PG) has its own day in the same month:
// NEET PG the Sunday before NEET SS, INI-SS-ET the Sunday after, so the year the sign-up list
// names ("NEET PG 2027") is every track's year. A student's exam is the one their profile names.
class ExamCalendar {
public:
    static constexpr const char* kExamName = "NEET SS";

    // The exams a student can pick at sign-up, NEET SS first.
    static QStringList exams() { return {QStringLiteral("NEET SS"), QStringLiteral("INI-SS-ET"), QStringLiteral("NEET PG")}; }
    // The track's exam day, counted from the seed's day.
    static QDate trackDay(QDate seedDay);
    // That exam's day; an exam the sandbox does not offer has NEET SS's.
    static QDate trackDay(QDate seedDay, const QString& exam);
    static QDateTime trackMoment(QDate seedDay, const QString& exam) { return QDateTime(trackDay(seedDay, exam), examTime()); }
    // "NEET PG 2027" -> "NEET PG"; an empty or unknown text gives NEET SS.
    static QString examOfStandard(const QString& standerdFor);

    // Where the student's exam is read (their profile's "standerd_for"); without it every
    // student prepares for NEET SS.
    void setStandardOf(std::function<QString(const QString& userId)> standardOf) { standardOf_ = std::move(standardOf); }
    // The student's exam: "NEET SS", "INI-SS-ET" or "NEET PG".
    QString examOf(const QString& userId) const;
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
    std::function<QString(const QString&)> standardOf_;
};

}  // namespace sandbox
