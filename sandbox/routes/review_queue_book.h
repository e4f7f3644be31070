#pragma once
// The students' spaced review queues, shared by the routes that put questions in them.
#include <QDateTime>
#include <QList>
#include <QString>

#include "sandbox/src/sandbox_json.h"

namespace sandbox::review_queue_book {

// Puts `question` in the student's queue, due at once; false when it is already there.
bool enrol(const QString& userId, const Json& question, const QString& reason);

// The questions the student put in the queue by hand ("Add to Error Book"), and when: they are
// error-book entries of their own, whatever the student answered.
struct ManualEnrolment {
    QString questionId;
    QDateTime at;
};
QList<ManualEnrolment> manualEnrolments(const QString& userId);

}  // namespace sandbox::review_queue_book
