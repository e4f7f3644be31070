#pragma once
#include <QCoroTask>
#include <QWidget>

#include "app/modules/shared_attempt/store/attempt_bundle.h"

// The confirmation a timed test shows before it is submitted: the time left, the questions in
// each answer state, "Cancel" and "Submit". It decides nothing: it answers whether the student
// confirmed (false after Cancel and when the sheet is dismissed).
class TestSubmissionSheet : public QWidget {
    Q_OBJECT
public:
    explicit TestSubmissionSheet(const TestSubmissionSummary& summary, QWidget* parent = nullptr);

    static QCoro::Task<bool> show(QWidget* context, TestSubmissionSummary summary);

    // "HH:MM:SS", the hours as long as they need; a negative time reads 00:00:00.
    static QString remainingText(qint64 seconds);
    // Below five whole minutes.
    static bool isUrgent(qint64 seconds);
    // At least two digits.
    static QString countText(int count);
};
