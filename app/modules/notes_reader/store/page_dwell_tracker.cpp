/*
 * Times one page at a time: show() closes the running stretch through stop() before it starts the
 * next.
 */
#include "app/modules/notes_reader/store/page_dwell_tracker.h"

#include <algorithm>

std::optional<PageDwellTracker::Stretch> PageDwellTracker::show(int page, qint64 nowMs) {
    if (page_ == page) return std::nullopt;  // the same page reported again runs on
    std::optional<Stretch> done = stop(nowMs);
    page_ = page;
    sinceMs_ = nowMs;
    return done;
}

std::optional<PageDwellTracker::Stretch> PageDwellTracker::stop(qint64 nowMs) {
    if (!page_) return std::nullopt;
    // A clock set back gives 0, which is returned as none; 15 minutes come back as 600000 ms.
    const Stretch done{*page_, std::clamp<qint64>(nowMs - sinceMs_, 0, kMaxStretchMs)};
    page_.reset();
    return done.ms > 0 ? std::optional<Stretch>(done) : std::nullopt;
}
