/*
 * Keeps a set of whole seconds, so replaying a stretch adds nothing to the share.
 */
#include "app/modules/video_player/store/watched_share.h"

#include <algorithm>

void WatchedShare::watchedUpTo(qint64 seconds) {
    for (qint64 s = 0; s < seconds; ++s) seconds_.insert(s);
}

void WatchedShare::observe(qint64 positionMs, bool playing) {
    if (!playing || positionMs < 0) {
        lastPlayingMs_ = -1;
        return;
    }
    const qint64 from = lastPlayingMs_;
    lastPlayingMs_ = positionMs;
    // Going from 1500 ms to 3200 ms adds seconds 1 and 2; second 3 waits for a later reading that
    // passes it.
    if (from < 0 || positionMs < from || positionMs - from > kLargestPlayedStepMs) return;
    // The seconds the head went through, the one it started in included.
    for (qint64 s = from / 1000; s < positionMs / 1000; ++s) seconds_.insert(s);
}

double WatchedShare::ratio(qint64 durationSeconds) const {
    if (durationSeconds < 1) return 0.0;
    return std::clamp(double(seconds_.size()) / double(durationSeconds), 0.0, 1.0);
}
