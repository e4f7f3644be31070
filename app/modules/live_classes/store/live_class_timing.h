#pragma once
#include <QDateTime>
#include <QString>
#include <optional>

#include "app/models/zoom_live_model.h"

// How a class's start reads on its card: the parsed start, the time line and the countdown.
// Pure functions of the class and "now", so the labels can be checked on a fake clock.
namespace live_class_timing {

// An ISO-8601 date or date-time (with or without a zone), else "d MMM, h:mm a"; nothing otherwise.
std::optional<QDateTime> parseStart(const std::optional<QString>& startTime);
// "7 Mar · 5:30 PM" for a parsed start, the text unchanged otherwise, empty when there is none.
QString formatStart(const std::optional<QString>& startTime);
// "Starting now", "In <1 min", "In 45 min", "In 2h", "In 2h 15m", "In 3d".
QString countdown(const QDateTime& start, const QDateTime& now);
// The pill of an upcoming card: the countdown in capitals, or "UPCOMING" without a start.
QString upcomingPill(const std::optional<QString>& startTime, const QDateTime& now);

}  // namespace live_class_timing
