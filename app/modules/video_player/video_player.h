#pragma once
// What other modules may use of the lecture player: its route names.
namespace video_player {
// The lecture player: the argument map of "videoplaydetail" (see VideoPlayerInputs).
inline constexpr const char* kPlayerRoute = "videoplaydetail";
// The older player's route: "pauseTime" as "HH:MM:SS", "videoThumbnail"; saves every 15 s.
inline constexpr const char* kLegacyPlayerRoute = "videoplaydetaillegacy";
}  // namespace video_player
