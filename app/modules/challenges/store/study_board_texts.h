#pragma once
#include <QString>

// The study board's texts: minutes as "45m", "1h", "2h 15m"; the Me card's header by the
// period and the minutes studied; the participants line.
namespace study_board_texts {
QString minutes(qint64 minutes);
QString friendlyHeader(const QString& period, bool hasBoard, qint64 totalMinutes);
QString participants(qint64 count);
}  // namespace study_board_texts
