#pragma once
#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "app/models/exam_ans_model.h"
#include "app/models/user_exam_answer.h"

// What the server holds of a timed attempt that the device keeps no session of (a mock sat over
// the paused-session limit, or one taken up again after the program was closed): its answers,
// read through the attempt's palette and the record of each question the palette names, and how
// long its clock has left.
namespace server_attempt_answers {

// The answers of `userExamId`, one per question the student has been to. Throws when the attempt's
// palette cannot be read; an answer that cannot be read is left out.
QCoro::Task<QList<UserExamAnswer>> load(QString userExamId);

// The seconds the clock has left now: for each answer the time it left on the clock, less the
// time since the server took it (a mock's clock runs on while it is left); the least of these,
// and 0 at the least. Nothing when no answer names both (none was given yet).
std::optional<qint64> secondsLeft(const QList<UserExamAnswer>& answers, const QDateTime& now);

// The answers as the exam store's records of `userExamId`, each as the student left it.
QList<ExamAnsModel> asRecords(const QList<UserExamAnswer>& answers, const QString& userExamId);

}  // namespace server_attempt_answers
