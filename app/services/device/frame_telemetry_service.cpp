/*
 * Turns frame timings into counters for a recent window and for the whole run. start() hooks the
 * singleton to the timing feed, each batch adds to both sets of counters, and snapshot() reads
 * them out as JSON. No timer ends the window: batches and snapshots check its age before they
 * touch the counters.
 */
#include "app/services/device/frame_telemetry_service.h"

#include <cmath>

#include "app/helpers/clock.h"
#include "app/services/device/frame_timing_feed.h"

namespace {

double oneDecimal(double value) { return std::round(value * 10.0) / 10.0; }

// An empty whole gives 0 rather than a division by zero; 1 of 3 gives 33.3.
double percent(qint64 part, qint64 whole) { return whole > 0 ? oneDecimal(double(part) / double(whole) * 100.0) : 0.0; }

}  // namespace

FrameTelemetryService::FrameTelemetryService() : windowStartMs_(Clock::nowMs()) {}

FrameTelemetryService& FrameTelemetryService::instance() {
    static FrameTelemetryService service;
    return service;
}

void FrameTelemetryService::start() {
    if (started_) return;
    started_ = true;
    FrameTimingFeed::install([](const FrameTimingBatch& batch) { FrameTelemetryService::instance().onFrameTimings(batch); });
}

void FrameTelemetryService::maybeRollWindow() {
    const qint64 now = Clock::nowMs();
    // Whole seconds are compared, so 59999 ms counts as 59 and keeps the window, while 60000 ms
    // rolls it.
    if ((now - windowStartMs_) / 1000 < kWindowSeconds) return;
    windowFrames_ = windowJank_ = windowSevere_ = windowTotalUs_ = windowLongestUs_ = 0;
    windowStartMs_ = now;
}

void FrameTelemetryService::onFrameTimings(const FrameTimingBatch& timings) {
    maybeRollWindow();
    for (const FrameTiming& timing : timings) {
        const qint64 us = timing.totalUs();
        ++windowFrames_;
        ++lifetimeFrames_;
        windowTotalUs_ += us;
        if (us > windowLongestUs_) windowLongestUs_ = us;
        // Both limits are exclusive and tested separately: 40000 us raises jank and severe, 16700
        // us raises neither.
        if (us > kJankUs) {
            ++windowJank_;
            ++lifetimeJank_;
        }
        if (us > kSevereUs) {
            ++windowSevere_;
            ++lifetimeSevere_;
        }
    }
}

Json FrameTelemetryService::snapshot() {
    maybeRollWindow();
    Json out = Json::object();
    out["window_seconds"] = kWindowSeconds;
    out["window_total_frames"] = windowFrames_;
    out["window_jank_frames"] = windowJank_;
    out["window_severe_jank"] = windowSevere_;
    out["window_jank_pct"] = percent(windowJank_, windowFrames_);
    // Two frames totalling 50000 us average 25.0 ms.
    out["window_avg_ms"] = windowFrames_ > 0 ? oneDecimal(double(windowTotalUs_) / double(windowFrames_) / 1000.0) : 0.0;
    out["window_max_ms"] = oneDecimal(double(windowLongestUs_) / 1000.0);
    out["lifetime_total_frames"] = lifetimeFrames_;
    out["lifetime_jank_frames"] = lifetimeJank_;
    out["lifetime_severe_jank"] = lifetimeSevere_;
    out["lifetime_jank_pct"] = percent(lifetimeJank_, lifetimeFrames_);
    return out;
}

// started_ is left alone, so a later start() does not install a second feed.
void FrameTelemetryService::resetForTesting() {
    windowFrames_ = windowJank_ = windowSevere_ = windowTotalUs_ = windowLongestUs_ = 0;
    lifetimeFrames_ = lifetimeJank_ = lifetimeSevere_ = 0;
    windowStartMs_ = Clock::nowMs();
}
