#pragma once
// The pieces the test report and its detailed analytics share: the attempt summary (rank of the
// first attempt, marks, percentage), the card buttons and the retake. Their loading view and page
// frame are the report cards' (`ReportLoadingPage`, `ReportSheetPage`).
#include <QCoroTask>
#include <QWidget>
#include <functional>

#include "app/modules/test_report/store/test_report_args.h"
#include "app/widgets/report_cards/report_sheet_page.h"

class CustomButton;

namespace test_report_parts {

// The award in the tile of every section header, and the tile's side.
inline constexpr char kAward[] = "assets/image/award.svg";
inline constexpr int kAwardTile = 50;

// The folding attempt summary: the title, "Attempt N | date", and the three figure rows.
QWidget* attemptSummary(const TestReportArgs& args, bool expanded, QWidget* parent);
// The report pages' look: the header in white on the brand backdrop above the panel, the
// heading held to `titleShare` of the page's width (0: free).
ReportSheetPage::Look pageLook(double titleShare = 0);
CustomButton* cardButton(const QString& text, const QString& icon, bool primary, std::function<void()> onTap, QWidget* parent);
// "Setting up practice attempt…", then a practice attempt of the test (of a custom module's test,
// a practice of the module); the failure message while the page is still open.
QCoro::Task<void> retake(QWidget* page, TestReportArgs args);
// The report categories open over `page`, which stays underneath.
void openCategories(QWidget* page);
// Back from a report (or its analytics) of a custom module's test: the module's page the test
// was started from, with the attempt's own pages above it closed, as the module's other reports
// go back. The report categories list no module test, so from there the student would see an
// empty list and a second Back would pass the module by: a module's test taken up from elsewhere
// (a paused attempt resumed from the home) goes back to that page. Any other test: the categories.
void leaveReport(QWidget* page, bool moduleTest);

}  // namespace test_report_parts
