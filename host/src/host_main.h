#pragma once

namespace host {

// The program: registers the URL scheme, opens the window with the engine on the app module,
// registers the plug-ins, shows the window on the first frame and runs the loop until it closes.
// 0 after a normal close, 1 when the window or the engine cannot be created.
int HostMain(int argc, char** argv);

}  // namespace host
