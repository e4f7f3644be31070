/*
 * Judges an attempt window against `now` to give a label, then turns that label into the pill's
 * text. LivePill::of picks its branch by the label's wording, so the three shared constants tie
 * the two steps together: a label worded without them falls through to the plain window checks.
 * The first step parses the times itself, while the second is handed them already parsed.
 */
#include "app/modules/mock_catalogue/store/exam_live_status.h"

#include "app/modules/mock_catalogue/store/mock_time_text.h"

namespace {
const QString kAlwaysLive = QStringLiteral("Available anytime");
const QString kLiveTill = QStringLiteral("Live till ");
const QString kLiveFrom = QStringLiteral("Live from ");
}  // namespace

ExamLiveStatus ExamLiveStatus::of(const QString& fromtime, const QString& totime, const QDateTime& now) {
    using mock_time_text::glance;
    // No start means no window: totime is not read, even when it is set.
    if (fromtime.isEmpty()) return {Icon::calendarCheck, kAlwaysLive, MockTone::success};
    const auto start = mock_time_text::parseAttemptTime(fromtime);
    const auto end = totime.isEmpty() ? std::nullopt : mock_time_text::parseAttemptTime(totime);
    if (start && now < *start) return {Icon::clock, kLiveFrom + glance(*start), MockTone::warning};
    if (end && now > *end) return {Icon::calendarBusy, QStringLiteral("Closed ") + glance(*end), MockTone::danger};
    if (!end) return {Icon::calendar, QStringLiteral("Scheduled"), MockTone::muted};
    return {Icon::bolt, kLiveTill + glance(*end), MockTone::success};
}

LivePill LivePill::of(const ExamLiveStatus& status, const std::optional<QDateTime>& start, const std::optional<QDateTime>& end,
                      const QDateTime& now) {
    if (status.label == kAlwaysLive) return {Kind::alwaysLive, QStringLiteral("LIVE"), false};
    const bool liveTill = status.label.startsWith(kLiveTill);
    std::optional<QDateTime> target;
    if (liveTill) {
        target = end;
    } else if (status.label.startsWith(kLiveFrom)) {
        target = start;
    } else if (end && *end > now) {
        target = end;
    } else if (start && *start > now) {
        target = start;
    }
    // The label may be older than `now`: once a "Live till" end has passed, the pill drops its
    // countdown and shows that label in capitals.
    if (!target || *target <= now) return {Kind::fixed, status.label.toUpper(), false};
    const QString lead = liveTill ? QStringLiteral("ENDS IN ") : QStringLiteral("STARTS IN ");
    return {Kind::countdown, lead + mock_time_text::remaining(now.msecsTo(*target)), liveTill};
}
