#pragma once
#include <QtGlobal>
#include <optional>

// How long each page of a note stays on screen while the reader is open. The reader tells it
// which page is shown; each time another page takes its place (or the reader closes) the page
// that was shown comes back with its milliseconds, for the page-dwell service to send as the
// student's reading time. A stretch on one page counts at most ten minutes: a reader left open
// on a page while the student is away is no reading.
class PageDwellTracker {
public:
    static constexpr qint64 kMaxStretchMs = 10 * 60'000;

    struct Stretch {
        int page = 0;
        qint64 ms = 0;
    };

    // `page` is on screen from `nowMs`; the stretch of the page it replaces, if any.
    std::optional<Stretch> show(int page, qint64 nowMs);
    // Nothing is on screen from `nowMs` (the reader closes); the last page's stretch, if any.
    std::optional<Stretch> stop(qint64 nowMs);

private:
    std::optional<int> page_;
    qint64 sinceMs_ = 0;
};
