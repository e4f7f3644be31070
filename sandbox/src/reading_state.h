#pragma once
#include <QString>
#include <algorithm>

#include "sandbox/src/sandbox_json.h"

namespace sandbox {

// The last page a student saved for each content ("/ContentProgress"): {content id:
// {"pageNumber", "time"}}; an empty object for a student who saved none. Kept by the progress
// routes; the notes library reads it to show reading status.
Json contentProgressOf(const QString& userId);

// Whether a note is read: marked read by the reader, or read to its last page at some time
// (turning back to an earlier page later leaves it read). `row` is its entry of the progress
// above (any other value when the student never saved a page of it).
inline bool noteReadToEnd(const Json& note, const Json& row) {
    if (!row.is_object()) return false;
    if (row.value("read", Json(false)) == Json(true)) return true;
    const auto whole = [&row](const char* key) -> qint64 {
        const Json v = row.value(key, Json(0));
        return v.is_number_integer() ? v.get<qint64>() : 0;
    };
    const qint64 pages = note.value("pages", 0);
    return pages > 0 && std::max(whole("pageNumber"), whole("furthestPage")) >= pages;
}

// Whether the student bookmarked a video or note ("/createBookmarkContent"). Kept by the
// bookmark routes.
bool contentBookmarked(const QString& userId, const QString& contentId);

}  // namespace sandbox
