#pragma once
// What other modules may use of the lecture player: its route names and the hosted-video web
// player. A module that places the web player lists video_player in its DEPENDS:
//     #include "app/modules/video_player/video_player.h"
//     auto* player = new WindowVimeoPlayer(videoId, {.onFullscreenChanged = …}, {}, {}, parent);
// (videoId: the hosted video's id; playFrom(seconds) starts it at a second; the web view and the
// embed root default to the host's web view and the build setting).
#include "app/modules/video_player/view/window_vimeo_player.h"

namespace video_player {
// The lecture player: the argument map of "videoplaydetail" (see VideoPlayerInputs).
inline constexpr const char* kPlayerRoute = "videoplaydetail";
// The older player's route: "pauseTime" as "HH:MM:SS", "videoThumbnail"; saves every 15 s.
inline constexpr const char* kLegacyPlayerRoute = "videoplaydetaillegacy";
}  // namespace video_player
