#include "app/services/recents/recent_video_entry.h"

#include <algorithm>

#include "app/services/recents/recent_entry_json.h"

using namespace recent_entry_json;

RecentVideoEntry RecentVideoEntry::copyWith(const Changes& changes) const {
    RecentVideoEntry out = *this;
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
    if (duration == 0) return 0.0;
    return std::clamp(static_cast<double>(positionSeconds.value_or(0)) / static_cast<double>(duration), 0.0, 1.0);
}

RecentVideoEntry RecentVideoEntry::fromJson(const Json& object) {
    json_kit::expectObject(object, "RecentVideoEntry");
    RecentVideoEntry e;
    e.videoId = text(object, "videoId");
    e.title = text(object, "title");
    e.thumbnail = optText(object, "thumbnail");
    e.readPlace(object);
    e.positionSeconds = optInt(object, "positionSeconds");
    e.durationSeconds = optInt(object, "durationSeconds");
    e.isCompleted = flag(object, "isCompleted");
    e.lastSeenAt = dateTime(object, "lastSeenAt");
    e.contentUrl = optText(object, "contentUrl");
    e.hlsUrl = optText(object, "hlsUrl");
    e.contentId = optText(object, "contentId");
    return e;
}

Json RecentVideoEntry::toJson() const {
    Json o = Json::object();
    o["videoId"] = videoId.toStdString();
    o["title"] = title.toStdString();
    o["thumbnail"] = write(thumbnail);
    writePlace(o);
    o["positionSeconds"] = write(positionSeconds);
    o["durationSeconds"] = write(durationSeconds);
    o["isCompleted"] = isCompleted;
    o["lastSeenAt"] = write(lastSeenAt);
    o["contentUrl"] = write(contentUrl);
    o["hlsUrl"] = write(hlsUrl);
    o["contentId"] = write(contentId);
    return o;
}
