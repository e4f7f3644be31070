#pragma once
#include <QPointer>

#include "app/modules/mock_report/store/mock_report_feed.h"

class ReportsCategoryStore;

// The mock report data read from the app-wide reports store, so that the mock pages and every
// other report page share one set of values, one loading count and one rule for overlapping
// loads (the newest wins). Without a store every value is empty and the loads do nothing.
class StoreMockReportFeed : public MockReportFeed {
    Q_OBJECT
public:
    explicit StoreMockReportFeed(ReportsCategoryStore* store, QObject* parent = nullptr);

    bool isLoading() const override;
    QList<std::optional<ReportByTopicNameModel>> topicRows() const override;
    Json predictive() const override;
    QString predictiveMarks() const override;
    Json rankPredictive() const override;
    std::optional<ExamReport> rankOneReport() const override;
    QList<std::optional<ReportSrengthModel>> strength() const override;
    QList<MeritListModel> meritList() const override;
    QList<MasterSolutionReportsModel> masterSolutions() const override;

    QCoro::Task<void> loadTopicRows(QString userExamId, QString marks) override;
    QCoro::Task<void> loadStrength(QString userExamId) override;
    QCoro::Task<void> loadMeritList(QString examId) override;
    QCoro::Task<void> loadMasterSolutions(QString userExamId) override;
    QCoro::Task<void> compareWithRank1(QString examId) override;

private:
    QPointer<ReportsCategoryStore> store_;
};
