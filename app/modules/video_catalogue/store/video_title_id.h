#pragma once
#include <QString>

struct VideoTopicModel;

// The one key of a lecture's download state: the text the download queue names its task by and
// the local video table stores in its "titleId" column. Every list, player and download action
// derives it the same way, so one lecture never has two keys.
namespace video_title_id {

// Not empty and neither "null" nor "undefined" (exact, case-sensitive).
bool isValid(const QString& titleId);
// The trimmed "_id", else the numeric "id" in decimal, else "topic_id"; empty when none is set.
QString of(const VideoTopicModel& lecture);

}  // namespace video_title_id
