#pragma once
#include <QCoroTask>
#include <QString>
#include <QWidget>
#include <functional>

#include "app/models/exam_report.h"
#include "app/models/test_exam_paper_list_model.h"

class ExamReportLoad;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;
class ReportTabStrip;

// The report of one finished mock attempt under its outer tabs: "Your Analysis" (the score
// hero, then the inner tabs: overview, topics, questions, time, strategy), "vs Rank 1",
// "Series" and, for a section-based paper, "Sections". The bottom bar carries the report's actions, or the declaration date while
// results are not yet out. It loads on first show through the app-wide test store and
// shows a spinner while loading, an error with a retry when the report could not be had, and
// only this attempt's figures.
class ExamReportScreen : public QWidget {
    Q_OBJECT
public:
    ExamReportScreen(TestExamPaperListModel paper, QString userExamId, QWidget* parent = nullptr);

    // The app bar's title: the exam's name followed by "  Analysis" (two spaces).
    static QString titleFor(const TestExamPaperListModel& paper);
    // The declaration bar's date, "dd MMM | hh:mm" in local time; the text as sent when it does
    // not read as a date-time.
    static QString declarationText(const QString& declarationTime);

    // Where "PDF Report" saves a copy: the path the student picks for a suggested file name
    // (empty: cancelled). By default a save dialog asks; tests put their own chooser here.
    using PdfDestination = std::function<QCoro::Task<QString>(QWidget* context, QString suggestedName)>;
    static void setPdfDestination(PdfDestination chooser);
    // Whether a PDF is being made or saved now (a second press then does nothing).
    bool pdfBusy() const { return pdfBusy_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void onPhase();
    QWidget* buildLoading();
    QWidget* buildFailure();
    void buildReport();
    void addAttemptHeader(QVBoxLayout* column, QWidget* body);
    void pinInnerTabs();
    // Puts the shown tab's column in the Tab order right after the tab strips, the pinned copy's
    // included, ahead of the bottom bar; cards that filled in since are put in place too.
    void chainTabColumns();
    void placePinnedTabs();
    // A control of the analysis given the focus is scrolled out from under the pinned tabs.
    void keepBelowPinnedTabs(QWidget* focused);
    // Where Tab stops on the screen, in reading order: the app bar, the report's tabs and the
    // shown view top to bottom, the bottom bar last.
    QList<QWidget*> tabStops();
    // The exam's name, or "Mock Exam" without one: how the error book names this attempt.
    QString mockTitle() const;
    void addTabs(QVBoxLayout* column, QWidget* body, const ExamReport& report);
    QWidget* buildDeclarationBar(const QString& declarationTime);
    QWidget* buildActionBar(const ExamReport& report);
    QWidget* buildRankOneView(const ExamReport& report);
    QWidget* buildSeriesView();
    void reviewAll();
    QCoro::Task<void> bookmarkAll();
    QCoro::Task<void> savePdf();

    TestExamPaperListModel paper_;
    QString userExamId_;
    ExamReportLoad* load_ = nullptr;
    QStackedLayout* pages_ = nullptr;
    QWidget* loadingPage_ = nullptr;
    QWidget* failurePage_ = nullptr;
    QWidget* reportPage_ = nullptr;
    QVBoxLayout* root_ = nullptr;
    QWidget* bottomBar_ = nullptr;
    ReportTabStrip* outer_ = nullptr;
    ReportTabStrip* strip_ = nullptr;
    QList<QWidget*> tabColumns_;
    ReportTabStrip* pinnedStrip_ = nullptr;  // the inner tabs held at the top once scrolled past
    QScrollArea* analysis_ = nullptr;
    bool pdfBusy_ = false;
    bool bookmarking_ = false;
};
