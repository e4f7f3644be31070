#pragma once
#include <QtGlobal>
#include <optional>

// When a note counts as read without the student saying so: after 8 whole seconds on its last
// page. Leaving the last page in between starts the count again.
namespace auto_read_rule {

inline constexpr qint64 kSecondsOnLastPage = 8;

struct Step {
    enum class Action { none, markRead, checkLater };
    Action action = Action::none;
    // When the student arrived on the last page (absent: not on it).
    std::optional<qint64> lastPageSinceMs;
    // For checkLater: how long to wait before checking again.
    qint64 waitMs = 0;
};

// One page report (page p of n) with the rule's state before it.
Step onPageReport(bool isRead, int page, int pageCount, std::optional<qint64> lastPageSinceMs, qint64 nowMs);
// The later check: still unread, still on the last page, and 8 whole seconds since arriving.
bool dueOnCheck(bool isRead, int page, int pageCount, std::optional<qint64> lastPageSinceMs, qint64 nowMs);

}  // namespace auto_read_rule
