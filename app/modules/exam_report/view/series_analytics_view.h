#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

class ReportServices;
class QVBoxLayout;

// The "Series" tab: the student's progress across every finished mock of the series the report
// belongs to (trajectories, key figures, topic trends and matrix, behaviour, weak patterns,
// section trends, the comparison of two attempts and projections). It loads once it is shown;
// a failed load says so plainly and offers a retry.
class SeriesAnalyticsView : public QWidget {
    Q_OBJECT
public:
    // `seriesId`: the paper's category; `currentAttempt`: the report's attempt, which a
    // remembered series must hold. `services` is not owned.
    SeriesAnalyticsView(QString seriesId, QString currentAttempt, ReportServices* services, QWidget* parent = nullptr);

    bool loading() const { return loading_; }
    // Starts the load (first show and Retry); ignored while one runs.
    void load();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> run();
    void setBody(QWidget* body);

    QString seriesId_;
    QString currentAttempt_;
    QPointer<ReportServices> services_;
    QVBoxLayout* column_;
    QWidget* body_ = nullptr;
    bool loading_ = false;
    bool started_ = false;
};
