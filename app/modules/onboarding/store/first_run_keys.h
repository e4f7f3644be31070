#pragma once

// The preferences the first run writes, named once for the sheet that writes them and for
// KeptChoices, which keeps them for their student across a sign-out.
namespace first_run_keys {

// Set once the theme question has been answered.
inline constexpr const char* kThemePickerShown = "first_launch_theme_picker_shown_v1";
// The theme mode chosen (the theme manager's own key).
inline constexpr const char* kThemeMode = "theme_mode";

}  // namespace first_run_keys
