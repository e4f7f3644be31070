#include "app/modules/live_classes/store/live_class_detail_status.h"

#include "app/modules/live_classes/store/live_class_timing.h"

namespace live_class_detail_status {

namespace {
std::optional<QDateTime> detailEndOf(const ZoomLiveModel& meeting, const QDateTime& start) {
    return start.addSecs(meeting.duration.value_or(60) * 60);
}
}  // namespace

Phase phaseOf(const ZoomLiveModel& meeting, const QDateTime& now) {
    const std::optional<QDateTime> start = live_class_timing::parseStart(meeting.startTime);
    if (!start) return Phase::unknown;
    const QDateTime end = *detailEndOf(meeting, *start);
    if (now > end) return Phase::past;
    if (now > *start && now < end) return Phase::live;
    return Phase::ahead;
}

QString statusLabel(const ZoomLiveModel& meeting, const QDateTime& now) {
    const std::optional<QDateTime> start = live_class_timing::parseStart(meeting.startTime);
    if (!start) return QStringLiteral("Live class");
    // The label reads the clock against the start and the end on its own: at the very end of the
    // window (neither live nor past) it still reads "Live now".
    if (now > *detailEndOf(meeting, *start)) return QStringLiteral("Recorded");
    if (now > *start) return QStringLiteral("Live now");
    const qint64 d = now.msecsTo(*start);
    const qint64 m = d / 60000, h = d / 3600000;
    if (m < 60) return QStringLiteral("Starts in %1 min").arg(m);
    if (h >= 24) return QStringLiteral("In %1d").arg(d / 86400000);
    return QStringLiteral("Starts in %1h").arg(h);
}

QString pillText(const ZoomLiveModel& meeting, const QDateTime& now) {
    switch (phaseOf(meeting, now)) {
    case Phase::live: return QStringLiteral("LIVE NOW");
    case Phase::past: return QStringLiteral("RECORDED");
    default: return statusLabel(meeting, now);
    }
}

}  // namespace live_class_detail_status
