/*
 * Counts elapsed seconds; the done check must precede indexing, and each reveal restarts the
 * count.
 */
#include "app/modules/challenges/store/ghost_race.h"

bool GhostRace::tick() {
    ++elapsed_;
    if (done()) return false;
    const GhostAnswer& next = ghost_.answers[index_];
    if (elapsed_ < next.timeUsed) return false;
    if (next.isCorrect) ++correct_;
    ++index_;
    elapsed_ = 0;
    return true;
}
