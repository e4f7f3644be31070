/*
 * Decides from page reports and clock values alone when a note becomes read; the caller keeps
 * lastPageSinceMs between calls and does the waiting and marking.
 */
#include "app/modules/notes_reader/store/auto_read_rule.h"

namespace auto_read_rule {

Step onPageReport(bool isRead, int page, int pageCount, std::optional<qint64> since, qint64 nowMs) {
    Step step;
    step.lastPageSinceMs = since;
    if (isRead || pageCount <= 1) return step;
    if (page < pageCount) {
        step.lastPageSinceMs.reset();
        return step;
    }
    if (!step.lastPageSinceMs) step.lastPageSinceMs = nowMs;
    const qint64 seconds = (nowMs - *step.lastPageSinceMs) / 1000;
    if (seconds >= kSecondsOnLastPage) {
        step.action = Step::Action::markRead;
    } else {
        step.action = Step::Action::checkLater;
        // After 2.5 s seconds is 2, so the wait is 7000 ms and the check falls at 9.5 s,
        // comfortably past the limit.
        step.waitMs = (kSecondsOnLastPage + 1 - seconds) * 1000;
    }
    return step;
}

bool dueOnCheck(bool isRead, int page, int pageCount, std::optional<qint64> since, qint64 nowMs) {
    return !isRead && page == pageCount && since && (nowMs - *since) / 1000 >= kSecondsOnLastPage;
}

}  // namespace auto_read_rule
