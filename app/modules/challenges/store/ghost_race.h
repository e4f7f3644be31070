#pragma once
#include "app/modules/challenges/store/challenge_models.h"

// The replay of an earlier run beside the player: one ghost answer may be revealed per second,
// once the seconds counted since the previous reveal reach its time used.
class GhostRace {
public:
    explicit GhostRace(GhostOpponentData ghost) : ghost_(std::move(ghost)) {}

    // One second of the ghost's clock; true when an answer was revealed.
    bool tick();
    // Every answer revealed: the ghost's clock may stop.
    bool done() const { return index_ >= ghost_.answers.size(); }
    qint64 correct() const { return correct_; }
    qint64 revealed() const { return index_; }
    const QString& name() const { return ghost_.ghostName; }

private:
    GhostOpponentData ghost_;
    qint64 correct_ = 0;
    qint64 index_ = 0;
    qint64 elapsed_ = 0;
};
