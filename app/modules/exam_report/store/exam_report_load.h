#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

#include "app/models/exam_report.h"

class TestCategoryStore;

// The report of one finished attempt as the report screen shows it. It asks the app-wide test
// store for the attempt's report and the first-ranked candidate's, then keeps its own copy of
// both: the store's values are shared with every other screen and may later hold another
// attempt's figures, which this screen must never show. A load that ends without this
// attempt's report (offline, a failed request) ends as `failed`, so the screen can offer a retry
// instead of waiting forever. A load still running after `kBoundMs` ends as `failed` too (the
// student may retry); should its report still come, it is shown then.
class ExamReportLoad : public QObject {
    Q_OBJECT
public:
    enum class Phase { idle, loading, ready, failed };
    Q_ENUM(Phase)

    // As long as one request of the client may take with every try and pause between them: the
    // report's two requests on a slow but working server end well within it.
    static qint64 boundMs();

    // `store` is not owned; `examId` names the paper whose first-ranked candidate is compared.
    ExamReportLoad(TestCategoryStore* store, QString userExamId, QString examId, QObject* parent = nullptr);

    Phase phase() const { return phase_; }
    // The attempt's report, once ready.
    const std::optional<ExamReport>& report() const { return report_; }
    // The first-ranked candidate's report of the same paper, once ready.
    const std::optional<ExamReport>& rankOne() const { return rankOne_; }
    const QString& userExamId() const { return userExamId_; }

    // Starts loading (first show, and the retry after a failure); ignored while a load runs.
    void load();

    // Whether a report the store holds is this attempt's: its id says so, or, for a report
    // without an id, it was published by this load.
    static bool belongsTo(const ExamReport& report, const QString& userExamId, bool publishedByThisLoad);

signals:
    void phaseChanged(ExamReportLoad::Phase phase);

private:
    QCoro::Task<void> run(QPointer<TestCategoryStore> store, QString userExamId, QString examId, quint64 run);
    void setPhase(Phase phase);

    QPointer<TestCategoryStore> store_;
    QString userExamId_;
    QString examId_;
    Phase phase_ = Phase::idle;
    quint64 run_ = 0;  // the newest load; an older one may still bring the report, never a failure
    std::optional<ExamReport> report_;
    std::optional<ExamReport> rankOne_;
};
