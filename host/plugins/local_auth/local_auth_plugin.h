#pragma once

namespace engine { class PluginRegistrar; }

namespace host::plugins {

// Local authentication. This build has no platform check it can call (Windows Hello needs
// the WinRT consent API; Linux desktops have none), so the device reports no support and
// authenticating answers "unavailable"; the app then falls back to its PIN.
//
// Channel "pelskora/local_auth":
//   isDeviceSupported {}            -> false
//   canCheckBiometrics {}           -> false
//   getAvailableBiometrics {}       -> []
//   authenticate {localizedReason: text, biometricOnly?: bool} -> "unavailable"
//   stopAuthentication {}           -> false
struct LocalAuthPlugin {
    static void registerWith(const engine::PluginRegistrar& registrar);
};

}  // namespace host::plugins
