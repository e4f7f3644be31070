#pragma once
#include <QWidget>

#include "app/models/master_solution_reports_model.h"

#include <QPointer>

class AttemptPrevNextFab;
class SharedSolutionScreen;
class QVBoxLayout;

// The solution review of one mock attempt (route "solutionmasterreport"): the attempt's topic
// groups flattened into question order and narrowed to the starting status; the listed questions
// are reviewed on the shared solution screen. When none is listed, an empty view of its own
// offers another status through its filter. Every question of the attempt goes to the daily
// review once.
class SolutionMasterReportScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kRoute = "solutionmasterreport";
    SolutionMasterReportScreen(QList<MasterSolutionReportsModel> groups, QString filter, QString userExamId, QWidget* parent = nullptr);
    SharedSolutionScreen* review() const { return review_; }
    QString filter() const { return filter_; }
    // Applies another status (the empty view's filter dialog).
    void setFilter(const QString& filter);
    void openFilterDialog();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    QWidget* buildEmptyView();
    void placeFabs();

    QList<master_solution_reports_model::Questions> all_;
    QString filter_;
    QString userExamId_;
    bool ingested_ = false;
    QVBoxLayout* column_;
    QWidget* body_ = nullptr;
    SharedSolutionScreen* review_ = nullptr;
    // The empty view's round previous / next, floating over its page.
    QPointer<QWidget> emptyPage_;
    QPointer<AttemptPrevNextFab> previousFab_;
    QPointer<AttemptPrevNextFab> nextFab_;
};
