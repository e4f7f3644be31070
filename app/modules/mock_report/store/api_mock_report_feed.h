#pragma once
#include <QPointer>
#include <functional>

#include "app/api_service/api_service.h"
#include "app/core/network/internet_store.h"
#include "app/modules/mock_report/store/mock_report_feed.h"

// The mock report data straight from the API. The loading flag stays on while any load still
// runs (a count, so the end of one never hides another still waiting), and of two overlapping
// loads of one value the one started last wins: an older reply arriving later is dropped.
class ApiMockReportFeed : public MockReportFeed {
    Q_OBJECT
public:
    explicit ApiMockReportFeed(ApiService api = ApiService(), QObject* parent = nullptr);

    bool isLoading() const override { return running_ > 0; }
    QList<std::optional<ReportByTopicNameModel>> topicRows() const override { return topicRows_; }
    Json predictive() const override { return predictive_; }
    QString predictiveMarks() const override { return predictiveMarks_; }
    Json rankPredictive() const override { return rankPredictive_; }
    std::optional<ExamReport> rankOneReport() const override { return rankOne_; }
    QList<std::optional<ReportSrengthModel>> strength() const override { return strength_; }
    QList<MeritListModel> meritList() const override { return meritList_; }
    QList<MasterSolutionReportsModel> masterSolutions() const override { return solutions_; }

    QCoro::Task<void> loadTopicRows(QString userExamId, QString marks) override;
    QCoro::Task<void> loadStrength(QString userExamId) override;
    QCoro::Task<void> loadMeritList(QString examId) override;
    QCoro::Task<void> loadMasterSolutions(QString userExamId) override;
    QCoro::Task<void> compareWithRank1(QString examId) override;

    // The connection flag the loads read (tests set it).
    InternetStore& connection() { return connection_; }

private:
    QCoro::Task<bool> online();
    void begin();
    void end();

    ApiService api_;
    InternetStore connection_;
    int running_ = 0;
    // One counter per value: a reply applies only when no later load of that value started.
    quint64 topicLoad_ = 0, strengthLoad_ = 0, meritLoad_ = 0, solutionsLoad_ = 0, rankOneLoad_ = 0;
    QList<std::optional<ReportByTopicNameModel>> topicRows_;
    Json predictive_ = Json::object();
    QString predictiveMarks_;
    Json rankPredictive_ = Json::object();
    std::optional<ExamReport> rankOne_;
    QList<std::optional<ReportSrengthModel>> strength_;
    QList<MeritListModel> meritList_;
    QList<MasterSolutionReportsModel> solutions_;
};
