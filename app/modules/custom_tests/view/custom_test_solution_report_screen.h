#pragma once
#include <QPointer>
#include <QWidget>

#include "app/models/custom_test_solution_reports_model.h"

class QVBoxLayout;

// The solution review of one custom attempt from its rows: the shared solution screen over the
// rows the response filter keeps, else "No filtered data available" with "Filter".
class CustomTestSolutionReportScreen : public QWidget {
    Q_OBJECT
public:
    CustomTestSolutionReportScreen(std::optional<QList<CustomTestSolutionReportsModel>> rows, QString filter, QString userExamId,
                                   QWidget* parent = nullptr);
    QString filter() const { return filter_; }
    int shownRows() const { return int(shown_.size()); }
    QWidget* solutionScreen() const { return solution_; }
    void chooseFilter(const QString& value);
    // "Filter" on the empty page: the sheet of response filters; a dismissal changes nothing.
    void openFilter();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    std::optional<QList<CustomTestSolutionReportsModel>> rows_;
    QList<CustomTestSolutionReportsModel> shown_;
    QString filter_, userExamId_;
    bool started_ = false;
    QVBoxLayout* column_;
    QPointer<QWidget> solution_;
    QPointer<QWidget> empty_;
};
