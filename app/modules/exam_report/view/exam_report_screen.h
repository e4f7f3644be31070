#pragma once
#include <QString>
#include <QWidget>

#include "app/models/exam_report.h"
#include "app/models/test_exam_paper_list_model.h"

class ExamReportLoad;
class QStackedLayout;
class QVBoxLayout;

// The report of one finished mock attempt: the score hero, then the analysis tabs (the
// overview's predicted ranks and outcomes, topics, time, strategy), with a declaration bar
// while results are not yet out. It loads on first show through the app-wide test store and
// shows a spinner while loading, an error with a retry when the report could not be had, and
// only this attempt's figures.
class ExamReportScreen : public QWidget {
    Q_OBJECT
public:
    ExamReportScreen(TestExamPaperListModel paper, QString userExamId, QWidget* parent = nullptr);

    // The app bar's title: the exam's name followed by "  Analysis".
    static QString titleFor(const TestExamPaperListModel& paper);
    // The declaration bar's date, "dd MMM | hh:mm" in local time; the text as sent when it does
    // not read as a date-time.
    static QString declarationText(const QString& declarationTime);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void onPhase();
    QWidget* buildLoading();
    QWidget* buildFailure();
    void buildReport();
    void addTabs(QVBoxLayout* column, QWidget* body, const ExamReport& report);
    QWidget* buildDeclarationBar(const QString& declarationTime);

    TestExamPaperListModel paper_;
    QString userExamId_;
    ExamReportLoad* load_ = nullptr;
    QStackedLayout* pages_ = nullptr;
    QWidget* loadingPage_ = nullptr;
    QWidget* failurePage_ = nullptr;
    QWidget* reportPage_ = nullptr;
    QVBoxLayout* root_ = nullptr;
    QWidget* bottomBar_ = nullptr;
};
