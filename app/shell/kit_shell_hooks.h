#pragma once

// Connects the shared UI kit to the shell: the kit's sheets, dialogs, route openings and page
// moves (installKitNavigationHooks) go through Overlays and the Navigator, and the update gate's strips go into the root's gate
// slot. Called once at start (and by tests that show kit views in a window).
void installKitShellHooks();
// Puts the update gate's strips into every gate slot the root builds and starts reading remote
// configuration (production start only).
void installUpdateGate();
