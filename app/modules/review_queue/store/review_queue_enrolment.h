#pragma once
#include <QCoroTask>
#include <QObject>
#include <QString>

// Puts the questions of a finished attempt in the student's review queue. The review queue
// module provides it in the app scope; the solution screens find it there.
class ReviewQueueEnrolment : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // How many questions were enrolled; failures are the caller's to ignore.
    virtual QCoro::Task<int> enrollFromAttempt(QString userExamId) = 0;
};
