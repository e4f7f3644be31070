#pragma once
#include <QString>

#include "sandbox/src/sandbox_json.h"

namespace sandbox {

// The last page a student saved for each content ("/ContentProgress"): {content id:
// {"pageNumber", "time"}}; an empty object for a student who saved none. Kept by the progress
// routes; the notes library reads it to show reading status.
Json contentProgressOf(const QString& userId);

// Whether the student bookmarked a video or note ("/createBookmarkContent"). Kept by the
// bookmark routes.
bool contentBookmarked(const QString& userId, const QString& contentId);

}  // namespace sandbox
