#pragma once
#include <QDateTime>
#include <QString>
#include <optional>

#include "app/models/zoom_live_model.h"

// Where a class stands on the clock, as its detail page shows it: live, past or ahead.
namespace live_class_detail_status {

enum class Phase { unknown, ahead, live, past };

// The class window runs from the start for `duration` minutes (60 when missing; 0 stays 0).
Phase phaseOf(const ZoomLiveModel& meeting, const QDateTime& now);
// "Live class", "Recorded", "Live now", "Starts in 45 min", "Starts in 3h", "In 2d".
QString statusLabel(const ZoomLiveModel& meeting, const QDateTime& now);
// The pill: "LIVE NOW", "RECORDED", or the status label.
QString pillText(const ZoomLiveModel& meeting, const QDateTime& now);

}  // namespace live_class_detail_status
