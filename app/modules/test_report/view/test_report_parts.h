#pragma once
// The pieces the test report and its detailed analytics share: the loading view, the attempt
// summary (rank of the first attempt, marks, percentage), the header row and the retake.
#include <QCoroTask>
#include <QWidget>
#include <functional>

#include "app/modules/test_report/store/test_report_args.h"

class CustomButton;

namespace test_report_parts {

// "Getting everything ready for you... Just a moment!" under a spinner.
QWidget* loadingPage(QWidget* parent);
// The folding attempt summary: the title, "Attempt N | date", and the three figure rows.
QWidget* attemptSummary(const TestReportArgs& args, bool expanded, QWidget* parent);
// The back arrow (`backName` is its accessible name) and the page's heading.
QWidget* headerRow(const QString& title, const QString& backName, std::function<void()> onBack, QWidget* parent);
CustomButton* cardButton(const QString& text, const QString& icon, bool primary, std::function<void()> onTap, QWidget* parent);
// "Setting up practice attempt…", then a practice attempt of the test; the failure message while
// the page is still open.
QCoro::Task<void> retake(QWidget* page, QString examId, QString title);
// The report categories open over `page`, which stays underneath.
void openCategories(QWidget* page);

}  // namespace test_report_parts
