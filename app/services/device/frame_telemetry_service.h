#pragma once
#include "app/core/app_export.h"
#include "app/models/json_kit.h"
#include "app/services/device/frame_timing.h"

// Counts slow frames over a rolling 60-second window and over the whole run, for the "Frame
// health (60s)" diagnostics. A frame slower than 16.7 ms is jank; slower than 33 ms is severe
// (and jank too). The window rolls on the first batch or snapshot 60 s after it began.
class APP_EXPORT FrameTelemetryService {
public:
    static constexpr qint64 kWindowSeconds = 60;
    static constexpr qint64 kJankUs = 16'700;
    static constexpr qint64 kSevereUs = 33'000;

    static FrameTelemetryService& instance();

    // Starts receiving frame timings (once; later calls do nothing).
    void start();
    bool isStarted() const { return started_; }
    // Keys in display order; percentages and milliseconds rounded to one decimal.
    Json snapshot();
    // One batch of frame timings (the engine's frame-timing callback).
    void onFrameTimings(const FrameTimingBatch& timings);

    // Zeroes every count and starts a new window now (tests).
    void resetForTesting();

private:
    FrameTelemetryService();
    void maybeRollWindow();

    qint64 windowFrames_ = 0;
    qint64 windowJank_ = 0;
    qint64 windowSevere_ = 0;
    qint64 windowTotalUs_ = 0;
    qint64 windowLongestUs_ = 0;
    qint64 windowStartMs_ = 0;
    qint64 lifetimeFrames_ = 0;
    qint64 lifetimeJank_ = 0;
    qint64 lifetimeSevere_ = 0;
    bool started_ = false;
};
