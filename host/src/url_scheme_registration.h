#pragma once
#include <QString>

namespace host {

// Registers the app's URL scheme for the current user, on every start, so that moving the
// program repairs the registration. Windows: the registry values under
// HKEY_CURRENT_USER\Software\Classes\morventazqd; Linux: the desktop entry and default
// handler under $XDG_DATA_HOME/applications. A failure is logged (Linux) or silent (Windows,
// as there) and never stops the start.
bool RegisterUrlScheme();

}  // namespace host
