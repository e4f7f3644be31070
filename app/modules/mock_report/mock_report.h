#pragma once
// What other modules may use of the mock reports and insights: the insight cards an exam's pages
// place.
#include <QString>

class QWidget;

namespace mock_report {
// "Your Readiness" for one exam (the exam id): loads itself when first shown and takes no space
// when there is nothing to show.
QWidget* newReadinessCard(const QString& examId);
}  // namespace mock_report
