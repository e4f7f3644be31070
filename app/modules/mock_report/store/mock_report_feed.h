#pragma once
// What the mock report screens read and ask of the app-wide reports data: the attempt's topic
// rows with the predicted ranks for its marks, the strength report, the mock's merit list, the
// attempt's solutions grouped by topic, and rank 1's report of the mock with its predicted ranks.
// The values outlive the screens: a later screen shows what an earlier one loaded until its own
// loads replace it.
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <optional>

#include "app/models/exam_report.h"
#include "app/models/json_kit.h"
#include "app/models/master_solution_reports_model.h"
#include "app/models/merit_list_model.h"
#include "app/models/report_by_topic_name_model.h"
#include "app/models/report_srength_model.h"

class MockReportFeed : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // True while any load runs (one flag for all of them).
    virtual bool isLoading() const = 0;
    // The topic rows of the attempt loaded last (an entry may be absent).
    virtual QList<std::optional<ReportByTopicNameModel>> topicRows() const = 0;
    // The predicted ranks for the marks sent with the topic rows; an empty object at first.
    virtual Json predictive() const = 0;
    // The marks text those ranks were asked for ("" at first): they are the ranks of an attempt
    // only when its marks are these.
    virtual QString predictiveMarks() const = 0;
    // The predicted ranks for rank 1's marks; an empty object at first.
    virtual Json rankPredictive() const = 0;
    // Rank 1's report of the mock compared last; absent until a comparison succeeded.
    virtual std::optional<ExamReport> rankOneReport() const = 0;
    // The strength report of the attempt loaded last (at most one entry).
    virtual QList<std::optional<ReportSrengthModel>> strength() const = 0;
    // The merit list of the mock loaded last.
    virtual QList<MeritListModel> meritList() const = 0;
    // The solutions of the attempt loaded last, grouped by topic.
    virtual QList<MasterSolutionReportsModel> masterSolutions() const = 0;

    // Each load checks the connection first and does nothing offline. A failed load empties its
    // list (rank 1's report and its ranks keep their values). None fails to its caller.
    virtual QCoro::Task<void> loadTopicRows(QString userExamId, QString marks) = 0;
    virtual QCoro::Task<void> loadStrength(QString userExamId) = 0;
    virtual QCoro::Task<void> loadMeritList(QString examId) = 0;
    virtual QCoro::Task<void> loadMasterSolutions(QString userExamId) = 0;
    virtual QCoro::Task<void> compareWithRank1(QString examId) = 0;

signals:
    void loadingChanged(bool loading);
    // One of the values above changed.
    void changed();
};
