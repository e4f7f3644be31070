/*
 * Passes haptic requests to one installed player; the four named calls obey the switch, while
 * impactDirect checks only that a player exists.
 */
#include "app/helpers/haptics.h"

namespace {
bool gEnabled = true;
std::function<void(Haptics::Kind)>& player() {
    static std::function<void(Haptics::Kind)> p;
    return p;
}
}  // namespace

bool Haptics::enabled() { return gEnabled; }
void Haptics::setEnabled(bool on) { gEnabled = on; }
void Haptics::light() { play(Kind::light); }
void Haptics::medium() { play(Kind::medium); }
void Haptics::heavy() { play(Kind::heavy); }
void Haptics::selection() { play(Kind::selection); }
void Haptics::setPlayer(std::function<void(Kind)> p) { player() = std::move(p); }

void Haptics::impactDirect(Kind kind) {
    if (player()) player()(kind);
}

void Haptics::play(Kind kind) {
    // Calling an empty std::function would throw, so a missing player ends the request quietly.
    if (!gEnabled || !player()) return;
    player()(kind);
}
