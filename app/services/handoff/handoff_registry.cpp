/*
 * Keeps a stack of borrowed screen pointers, ignoring null, and announces pushes and pops.
 */
#include "app/services/handoff/handoff_registry.h"

void HandoffRegistry::push(const HandoffCapable* screen) {
    if (!screen) return;
    stack_.append(screen);
    emit changed();
}

void HandoffRegistry::pop(const HandoffCapable* screen) {
    stack_.removeAll(screen);
    // Emitted even when nothing was removed, so listeners must accept an unchanged current screen.
    emit changed();
}
