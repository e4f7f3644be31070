#pragma once
#include <QPointer>
#include <QWidget>
#include <optional>

#include "app/models/quiz_solution_reports_model.h"

class QVBoxLayout;

// The solutions of one submitted quiz attempt: the shared solution screen over the rows the
// filter keeps (titled "Quiz"), else an empty page with a back arrow and "Filter". Every opening
// hands all rows to the daily review, whatever the filter shows.
class QuizSolutionReportScreen : public QWidget {
    Q_OBJECT
public:
    QuizSolutionReportScreen(std::optional<QList<QuizSolutionReportsModel>> rows, QString filter, QString userExamId,
                             QWidget* parent = nullptr);

    QString filter() const { return filter_; }
    int shownRows() const { return int(shown_.size()); }
    QWidget* solutionScreen() const { return solution_; }
    QWidget* emptyPage() const { return empty_; }
    void chooseFilter(const QString& value);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    void openFilter();

    std::optional<QList<QuizSolutionReportsModel>> rows_;
    QList<QuizSolutionReportsModel> shown_;
    QString filter_, userExamId_;
    bool started_ = false;
    QVBoxLayout* column_;
    QPointer<QWidget> solution_;
    QPointer<QWidget> empty_;
};
