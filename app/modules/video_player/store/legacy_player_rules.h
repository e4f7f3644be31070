#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

#include "app/models/get_video_quality_data_model.h"
#include "app/models/video_topic_detail_model.h"

// The older player's choices: its stream renditions, the quality it starts with, the hosted
// video's id in a playback address, and the order of its sources.
namespace legacy_player_rules {

// Rendition → address of the route's "videoQuality" rows ("rendition", "link"; both needed, a
// later row with the same rendition wins), in first-seen order.
QList<QPair<QString, QString>> streamSources(const QVariantList& rows);
// The hosted video's renditions ("files") as the rows `streamSources` reads; absent values as
// empty text.
QVariantList qualityFileRows(const GetVideoQualityDataModel& quality);
// The rendition to start with: the lower of the network's pick ("540p" on Wi-Fi, "360p" on
// mobile, else "480p") and the device's, when offered; else the first of 480p, 540p, 360p, 720p,
// 1080p offered; else the first offered; empty without renditions.
QString autoSelectQuality(const QList<QPair<QString, QString>>& sources, const QStringList& connectivity, const QString& deviceQuality);
// The digits after "playback/" up to the next "/" in a hosted-video address.
std::optional<QString> vimeoIdIn(const QString& address);
// The student's saved speed ("video_playback_speed") when it lies in 0.5…3.0; else none (1.0).
std::optional<double> savedPlaybackSpeed(std::optional<double> stored);
// "HH:MM:SS" as seconds; nothing for any other text.
std::optional<qint64> clockSeconds(const QString& text);

// "01:02:05": hours, minutes and seconds, two digits each; negative counts as 0.
QString clockText(qint64 seconds);
// The older player's HLS test, on the address in lower case: it ends with ".m3u8" or holds
// ".m3u8?", "/hls/", "master.m3u8", "playlist.m3u8" or "/manifest/video".
bool isHlsUrl(const QString& address);
// Whether a position counts as watched for the progress record and its analytics: 10 s or more,
// and under 95 % of a known duration (from there the explicit completion takes over).
bool watchedCounts(qint64 positionSeconds, qint64 durationSeconds);
// Whether a save at `positionSeconds` also sends the "video_watch" event: 30 s or more since the
// last one sent, or the position went back.
bool watchEventDue(qint64 lastTrackedSeconds, qint64 positionSeconds);
// "1 hr 1 min", "1 min 0 s", "59 s": a lecture's length as the older player writes it.
QString formatVideoTime(qint64 seconds);
// The lecture line under the picture names the topic the server describes, not the text the
// caller passed: the first row's title (empty text without rows or title) and its length in
// seconds (0 when absent).
QString topicTitle(const QList<VideoTopicDetailModel>& rows);
qint64 topicDurationSeconds(const QList<VideoTopicDetailModel>& rows);
// The "time" the progress record saves for a position: none at 9 s or less, none at or past 95 %
// of a known duration, none for a lecture that came in completed; else its clock text.
std::optional<QString> lastWatchedClock(qint64 positionSeconds, qint64 durationSeconds, bool cameCompleted);
// Whether a position reaches the planner's completion check: 80 % of a known duration.
bool completionCheckDue(qint64 positionSeconds, qint64 durationSeconds);
// The minutes the planner is told on close: the rounded minutes from 300 s on (half up); none
// below.
std::optional<qint64> doneMinutes(qint64 positionSeconds);

}  // namespace legacy_player_rules
