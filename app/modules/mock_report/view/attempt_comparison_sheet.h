#pragma once
#include <QCoroTask>
#include <QWidget>

#include "app/models/exam_attempts_model.h"

// "Compare Attempts": the valid attempts of one mock side by side in a bottom sheet, each later
// attempt with its change against the one before; an empty state below two valid attempts.
class AttemptComparisonSheet : public QWidget {
    Q_OBJECT
public:
    AttemptComparisonSheet(QList<exam_attempts_model::Attempt> attempts, QString subtitle, bool declared, QWidget* parent = nullptr);
    // Filters the attempts, opens the sheet and completes when it closes.
    static QCoro::Task<void> show(QWidget* context, QList<exam_attempts_model::Attempt> attempts, QString subtitle, bool declared);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
