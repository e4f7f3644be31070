#pragma once
// The texts the share card passes on: the ten-line progress text and the monthly report's
// fixed words, from the numbers the dashboard has loaded.
#include <QString>

#include "app/services/progress/progress_records.h"

namespace progress_share {

inline const QString kShareSubject = QStringLiteral("My Progress");
inline const QString kReportSubject = QStringLiteral("My Morventa ZQD Progress Report");

// Ten lines joined by "\n" (none at the end), ending with "Track yours · " and `webLink`.
QString shareText(const progress_records::UserStats& stats, const progress_records::WeeklySummary& summary,
                  int readinessPercent, const QString& webLink);
// "morventa_progress_<ms>.pdf".
QString reportFileName(qint64 nowMs);

}  // namespace progress_share
