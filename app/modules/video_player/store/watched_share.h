#pragma once
#include <QSet>
#include <QtGlobal>

// How much of a lecture the student has watched: the whole seconds the player went through while
// playing, not where the play head stands. A seek passes over what lies between, so jumping to
// the last fifth of a lecture counts nothing of the four fifths before it. The part before the
// saved place the lecture resumes at counts as watched (the student got that far before).
class WatchedShare {
public:
    // A step of the play head larger than this while playing is a seek, not playback (ticks come
    // every few hundred milliseconds, at up to double speed).
    static constexpr qint64 kLargestPlayedStepMs = 3'000;

    // The seconds before `seconds` count as watched.
    void watchedUpTo(qint64 seconds);
    // One reading of the player: the seconds between the last reading and this one count when
    // the player was playing through them.
    void observe(qint64 positionMs, bool playing);
    // The watched seconds over the length, 0..1; 0 without a length.
    double ratio(qint64 durationSeconds) const;

private:
    QSet<qint64> seconds_;
    qint64 lastPlayingMs_ = -1;
};
