#pragma once

namespace engine { class PluginRegistrar; }

namespace host::plugins {

// Permissions. A desktop program holds every permission the app asks about (camera,
// microphone, storage, notifications, …), so each is "granted".
//
// Channel "pelskora/permissions":
//   checkPermissionStatus {permission: text}     -> "granted"
//   requestPermissions {permissions: [text]}     -> map permission -> "granted"
//   shouldShowRequestRationale {permission: text} -> false
//   checkServiceStatus {permission: text}        -> "enabled"
//   openAppSettings {}                           -> false (no settings page for the program)
struct PermissionsPlugin {
    static void registerWith(const engine::PluginRegistrar& registrar);
};

}  // namespace host::plugins
