#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include "app/modules/test_report/store/test_report_args.h"

class ReportsCategoryStore;
class MeritTable;
class QStackedLayout;
class QVBoxLayout;

// The detailed analytics of one attempt at a timed test (route "testreportdetailsscreen"): five
// folding sections (the attempt summary, the toppers "Summit Scholars", the overall ring
// "ZorOzezava", the guesses and the answer changes) above the report bar. Every figure but the
// toppers comes from the report row it is opened with; the toppers are the test's merit list,
// loaded on creation into the app-wide reports store. While the store loads, the loading view
// stands in for the whole page above the bar.
class TestReportDetailsScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kRoute = "testreportdetailsscreen";

    explicit TestReportDetailsScreen(TestReportArgs args, QWidget* parent = nullptr);

    const TestReportArgs& args() const { return args_; }
    bool showingLoading() const;
    // The overall ring's legend stands in one row (more than 600 wide) or two.
    bool wideLegend() const { return wide_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void render();
    void fillToppers();
    void placeOverview();
    QWidget* toppersSection(QWidget* parent);

    TestReportArgs args_;
    QPointer<ReportsCategoryStore> store_;
    bool started_ = false;
    bool wide_ = false;
    QStackedLayout* pages_ = nullptr;
    QWidget* loadingPage_ = nullptr;
    QWidget* contentPage_ = nullptr;
    QVBoxLayout* sections_ = nullptr;
    QWidget* overview_ = nullptr;
    MeritTable* toppers_ = nullptr;
};
