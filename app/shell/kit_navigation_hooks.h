#pragma once

// Lets the kit's views close their page and open pages they build themselves through the app
// navigator. Installed at start (tests call it themselves).
void installKitNavigationHooks();
