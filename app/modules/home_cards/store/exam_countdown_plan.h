#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

// The "exam_countdown" remote value as the card reads it.
struct ExamCountdownConfig {
    bool enabled = false;
    QString targetIso;                 // as configured; the key of the stored hide choices
    std::optional<QDateTime> target;   // local time; none when it does not parse
    QString examName = QStringLiteral("Exam");
    bool allowDismiss = true;
    QStringList motivations;           // blank lines dropped

    static ExamCountdownConfig from(const QVariantMap& value);
    // The same for one student's exam: when the value carries an entry for `studentExam` under
    // "exams" (one per track the platform offers), that entry's keys stand over the top-level
    // ones, so the card counts to the student's own exam and names it.
    static ExamCountdownConfig from(const QVariantMap& value, const QString& studentExam);
};

// The time left, field by field as a calendar counts it.
struct CountdownRemaining {
    int years = 0, months = 0, days = 0, hours = 0, minutes = 0, seconds = 0;

    // From `now` to `target` (both read in local time); all zero once the target has passed.
    // A day count still below zero after borrowing the month before the target's (a target
    // early in the month after a short one, counted from late in the month before that)
    // borrows the month before that too, so no field is ever negative.
    static CountdownRemaining between(const QDateTime& now, const QDateTime& target);
};

// One number of the countdown row and its label.
struct CountdownCell {
    int value = 0;
    QString label;
    // At least two digits.
    QString text() const;
    bool operator==(const CountdownCell&) const = default;
};

namespace exam_countdown_plan {
// YR/MO/DAYS, MO/DAYS/HRS/MIN, DAYS/HRS/MIN or HRS/MIN/SEC by the largest field left.
QList<CountdownCell> cells(const CountdownRemaining& r);
// The local date as 2026-03-07.
QString dayKey(const QDate& date);
// "07 Mar 2026".
QString dateLine(const QDateTime& target);
}  // namespace exam_countdown_plan

// The preference keys of the countdown's hide choices.
namespace exam_countdown_keys {
inline const QString target = QStringLiteral("exam_countdown_dismissed_target");
inline const QString date = QStringLiteral("exam_countdown_dismissed_date");
inline const QString forGood = QStringLiteral("exam_countdown_dismissed_forever");
}  // namespace exam_countdown_keys
