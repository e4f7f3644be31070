#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include "app/modules/test_report/store/test_report_args.h"

class ReportsCategoryStore;
class QStackedLayout;

// The short report that opens right after a timed test is submitted (route "testreportscreen"):
// the attempt card with its rank, marks and percentage, "Solutions" and "Detailed Analytics", and
// the report bar. On first show it starts the test's merit list in the app-wide reports store;
// while the store loads, the loading view stands in for the header and the card. Opened without
// the attempt's report (the hand-in did not reach the server), it asks for the report itself,
// which hands the attempt in, and shows its error state with Retry until the report comes.
class TestReportScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kRoute = "testreportscreen";
    static constexpr const char* kDetailsRoute = "testreportdetailsscreen";

    explicit TestReportScreen(TestReportArgs args, QWidget* parent = nullptr);

    const TestReportArgs& args() const { return args_; }
    bool showingLoading() const;
    bool showingError() const;

    // "Solutions": loads the attempt's solutions, then opens them (also after a failed load).
    QCoro::Task<void> openSolutions();
    void openDetails();
    // The back arrow and the system back: the report categories open over this page.
    void requestBack();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class ReportState { given, loading, failed };

    void render();
    QWidget* buildContent();
    QWidget* buildError();
    // Asks for the attempt's report (for a classic test this submits it) and shows what came.
    QCoro::Task<void> loadReport();
    void showReport(const ReportByCategoryModel& report);

    TestReportArgs args_;
    QPointer<ReportsCategoryStore> store_;
    bool started_ = false;
    ReportState reportState_ = ReportState::given;
    QStackedLayout* pages_ = nullptr;
    QWidget* loadingPage_ = nullptr;
    QWidget* contentPage_ = nullptr;
    QWidget* errorPage_ = nullptr;
    QWidget* bar_ = nullptr;  // the report's action bar, shown with the report only
};
