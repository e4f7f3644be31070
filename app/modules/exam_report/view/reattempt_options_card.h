#pragma once
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>

#include "app/models/exam_report.h"
#include "app/models/test_exam_paper_list_model.h"

// "Re-Attempt Options" on the strategy tab: one chip per practice set (the full mock, its wrong,
// skipped, guessed or rushed questions). A chip asks for a practice attempt of that set and opens
// the practice screen on it; one request at a time, the chips dimmed meanwhile.
class ReAttemptOptionsCard : public QWidget {
    Q_OBJECT
public:
    ReAttemptOptionsCard(const ExamReport& report, QString userExamId, TestExamPaperListModel paper, QWidget* parent = nullptr);

    bool busy() const { return busy_; }
    QList<QWidget*> chips() const { return chips_; }
    // Starts the retry of one set (as a chip press does); ignored while one runs.
    void retry(const QString& label, const QString& filter);

private:
    QCoro::Task<void> run(QString label, QString filter);

    QString userExamId_;
    TestExamPaperListModel paper_;
    QList<QWidget*> chips_;
    bool busy_ = false;
};
