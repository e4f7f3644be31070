#pragma once
#include <QWidget>

#include "app/models/solution_reports_model.h"
#include "app/modules/solutions/store/solution_review_bundle.h"
#include <optional>

class SharedSolutionScreen;

// The solution report of one finished attempt (route "solutionreport"): the rows the caller
// loaded, narrowed to its starting status filter, reviewed on the shared solution screen; a page
// of its own says so when no row is left. Every row goes to the daily review once.
class SolutionReportScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kRoute = "solutionreport";
    // What the review is headed with when its opener knows the test: its own title and kind. An
    // opener that names neither leaves the rows' topic and a practice exam.
    struct Heading {
        QString examTitle;
        std::optional<SolutionExamType> examType;
    };
    SolutionReportScreen(QList<solution_reports_model::SolutionReportsModel> rows, bool hasRows, QString filter,
                         QWidget* parent = nullptr, Heading heading = {});
    SharedSolutionScreen* review() const { return review_; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildEmptyPage();

    QList<solution_reports_model::SolutionReportsModel> rows_;
    bool hasRows_;
    QString filter_;
    QList<solution_reports_model::SolutionReportsModel> working_;
    bool opened_ = false;
    SharedSolutionScreen* review_ = nullptr;
};
