#pragma once
#include <QDateTime>
#include <QTime>

#include "app/helpers/clock.h"

namespace testing_support {

// How long ago to date something that must still read as "today": `agoMs` itself, or, in the
// first hours after local midnight, the same offsets shrunk in proportion (their order kept) so
// that none reaches back into yesterday. Offsets up to `longestMs` are kept apart this way.
inline qint64 todayOffset(qint64 agoMs, qint64 longestMs = 120 * 60'000LL) {
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(Clock::nowMs());
    const qint64 sinceMidnight = QTime(0, 0).msecsTo(now.time());
    if (sinceMidnight > longestMs) return agoMs;
    return agoMs * (sinceMidnight / 2) / longestMs;
}

}  // namespace testing_support
