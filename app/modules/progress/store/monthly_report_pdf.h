#pragma once
// The one-page monthly progress report: a blue header band with the title, the readiness
// figure, the weekly headline, four stat tiles, this week against the last seven days, and the
// date it was made. Drawn with the app's own sans font (fonts are embedded in the file).
#include <QByteArray>
#include <QDate>
#include <QString>

#include "app/services/progress/progress_records.h"

namespace monthly_report_pdf {

struct Inputs {
    progress_records::UserStats stats;
    progress_records::ActivitySummary activity;
    progress_records::WeeklySummary summary;
    int readinessPercent = 0;
    QDate today;  // the footer's date (local)
};

// The PDF bytes; throws std::runtime_error when the document cannot be made.
QByteArray render(const Inputs& inputs);

}  // namespace monthly_report_pdf
