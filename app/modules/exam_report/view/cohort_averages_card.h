#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "app/models/exam_report.h"

class ReportServices;

// "vs Cohort Average" on the topics tab: the student's accuracy per topic beside the cohort's,
// with a spinner while the cohort's figures load. Without them (a failure, none sent) the card
// hides itself and the tab stays usable.
class CohortAveragesCard : public QWidget {
    Q_OBJECT
public:
    // `services` is not owned (null: the card stays hidden).
    CohortAveragesCard(ExamReport report, QString userExamId, ReportServices* services, QWidget* parent = nullptr);

    bool loading() const { return loading_; }

private:
    QCoro::Task<void> load();
    void showLoading();

    ExamReport report_;
    QString userExamId_;
    QPointer<ReportServices> services_;
    QWidget* shown_ = nullptr;
    bool loading_ = true;
};
