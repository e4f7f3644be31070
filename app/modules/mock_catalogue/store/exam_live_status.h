#pragma once
#include <QDateTime>
#include <QString>
#include <optional>

#include "app/modules/mock_catalogue/store/mock_tone.h"

// Whether a mock paper can be taken now, from its attempt window ("fromtime", "totime"), and the
// pill that ticks beside the exam header.
struct ExamLiveStatus {
    enum class Icon { calendarCheck, clock, calendarBusy, calendar, bolt };
    Icon icon = Icon::calendarCheck;
    QString label;
    MockTone tone = MockTone::success;

    // Computed once when the header is built; the pill recomputes only its countdown.
    static ExamLiveStatus of(const QString& fromtime, const QString& totime, const QDateTime& now);
};

struct LivePill {
    enum class Kind { alwaysLive, countdown, fixed };
    Kind kind = Kind::fixed;
    QString text;    // "LIVE", "ENDS IN 2h 5m", "STARTS IN 3d", or the status label upper-cased
    bool endsSoon = false;  // the countdown runs to the window's end (timer icon), not its start

    static LivePill of(const ExamLiveStatus& status, const std::optional<QDateTime>& start,
                       const std::optional<QDateTime>& end, const QDateTime& now);
};
