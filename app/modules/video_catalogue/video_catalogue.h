#pragma once
// What other modules may use of the video lecture catalogue: its app-wide store, the hooks the
// video player's module fills, and the route names of its screens.
#include "app/modules/video_catalogue/store/video_catalogue_hooks.h"
#include "app/modules/video_catalogue/store/video_category_store.h"
#include "app/modules/video_catalogue/store/video_title_id.h"
// The small views the catalogue's screens share, for the player's sheets in the same look.
#include "app/modules/video_catalogue/view/video_view_parts.h"

namespace video_catalogue {
// The video home.
inline constexpr const char* kHomeRoute = "videolectures";
// A subject's lectures by topic: {"subcategoryId", "subcategoryName", "categoryName", "initialTab"}.
inline constexpr const char* kTopicListRoute = "videotopiclist";
// The older lists: {"subject", "vid"}, {"chapter", "subcatId"}, {"chapter", "subcatId", "subject"}.
inline constexpr const char* kLegacySubjectRoute = "videosubjectdetail";
inline constexpr const char* kLegacyTopicRoute = "Videotopiccategory";
inline constexpr const char* kLegacyChapterRoute = "videochapterdetail";
// The video player (the player's module).
inline constexpr const char* kPlayerRoute = "videoplaydetail";
}  // namespace video_catalogue
