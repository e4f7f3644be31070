/*
 * Makes edited copies of a video entry, works out how much of it was watched, and turns it into
 * JSON and back. The JSON writer and reader must keep the same keys, since a stored list is read
 * back through them; the place keys are left to the base type. Progress updates reach an entry
 * through copyWith, which works on a copy and leaves the original as it was.
 */
#include "app/services/recents/recent_video_entry.h"

#include <algorithm>

#include "app/services/recents/recent_entry_json.h"

// Qualified: json_kit has readers and writers of the same names.
namespace entry_json = recent_entry_json;

RecentVideoEntry RecentVideoEntry::copyWith(const Changes& changes) const {
    RecentVideoEntry out = *this;
    // A given zero counts as a value: with 95 stored, a change to 0 stores 0, while an unset
    // change keeps 95.
    if (changes.positionSeconds) out.positionSeconds = changes.positionSeconds;
    if (changes.durationSeconds) out.durationSeconds = changes.durationSeconds;
    if (changes.isCompleted) out.isCompleted = *changes.isCompleted;
    if (changes.lastSeenAt) out.lastSeenAt = changes.lastSeenAt;
    if (changes.contentUrl) out.contentUrl = changes.contentUrl;
    if (changes.hlsUrl) out.hlsUrl = changes.hlsUrl;
    return out;
}

double RecentVideoEntry::progressRatio() const {
    const qint64 duration = durationSeconds.value_or(0);
    // An unset duration is treated as 0 and ends here, which keeps the division below from
    // dividing by zero.
    if (duration == 0) return 0.0;
    // 30 of 120 seconds gives 0.25, and 130 of 120 gives about 1.08, which is cut to 1.0. An unset
    // position counts as 0.
    return std::clamp(static_cast<double>(positionSeconds.value_or(0)) / static_cast<double>(duration), 0.0, 1.0);
}

RecentVideoEntry RecentVideoEntry::fromJson(const Json& object) {
    json_kit::expectObject(object, "RecentVideoEntry");
    RecentVideoEntry e;
    e.videoId = entry_json::text(object, "videoId");
    e.title = entry_json::text(object, "title");
    e.thumbnail = entry_json::optText(object, "thumbnail");
    e.readPlace(object);
    e.positionSeconds = entry_json::optInt(object, "positionSeconds");
    e.durationSeconds = entry_json::optInt(object, "durationSeconds");
    e.isCompleted = entry_json::flag(object, "isCompleted");
    e.lastSeenAt = entry_json::dateTime(object, "lastSeenAt");
    e.contentUrl = entry_json::optText(object, "contentUrl");
    e.hlsUrl = entry_json::optText(object, "hlsUrl");
    e.contentId = entry_json::optText(object, "contentId");
    return e;
}

Json RecentVideoEntry::toJson() const {
    Json o = Json::object();
    o["videoId"] = videoId.toStdString();
    o["title"] = title.toStdString();
    o["thumbnail"] = entry_json::write(thumbnail);
    writePlace(o);
    o["positionSeconds"] = entry_json::write(positionSeconds);
    o["durationSeconds"] = entry_json::write(durationSeconds);
    o["isCompleted"] = isCompleted;
    o["lastSeenAt"] = entry_json::write(lastSeenAt);
    o["contentUrl"] = entry_json::write(contentUrl);
    o["hlsUrl"] = entry_json::write(hlsUrl);
    o["contentId"] = entry_json::write(contentId);
    return o;
}
