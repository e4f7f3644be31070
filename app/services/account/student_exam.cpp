/*
 * Cuts the year off the profile's text and emits changed only when the remaining name differs,
 * after name_ is set: going from "NEET PG 2026" to "NEET PG 2027" emits nothing.
 */
#include "app/services/account/student_exam.h"

#include <QRegularExpression>

QString StudentExam::nameOf(const QString& standerdFor) {
    // The year must follow white space and lie in 1900 to 2099, so a text of just "2027" stays
    // whole.
    static const QRegularExpression trailingYear(QStringLiteral("\\s+(19|20)\\d\\d\\s*$"));
    return QString(standerdFor).remove(trailingYear).trimmed();
}

void StudentExam::setStandard(const QString& standerdFor) {
    const QString next = nameOf(standerdFor);
    if (next == name_) return;
    name_ = next;
    emit changed();
}
