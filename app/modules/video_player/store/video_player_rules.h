#pragma once
#include <QList>
#include <QString>
#include <optional>

#include "app/models/video_chapterization_list_model.h"
#include "app/models/video_topic_detail_model.h"
#include "app/services/enrichment/video_enrichment.h"

// The player's decisions as plain functions: which address plays, where it resumes, when a
// save counts as finished, which chapters show and which Smart Speed span applies.
namespace video_player_rules {

// How the server's lecture list was asked for: by the topic id the list holds every lecture of
// the topic, so any row but this lecture's own would play another lecture (and save under this
// one); by the content or title id every row is this lecture.
enum class ListKey { topic, contentOrTitle };

// The address the server list gives for the lecture with `titleId` / `contentId` (trimmed by
// the caller); empty when none.
QString addressFromRows(const QList<VideoTopicDetailModel>& rows, const QString& titleId, const QString& contentId, ListKey key);
// Whether the address names an HLS playlist (".m3u8", any case).
bool isHls(const QString& address);
// Only http(s) addresses stream; anything else (a file path, javascript:, data:) is refused.
bool isStreamable(const QString& address);
// The seconds to seek to when opening: `resume` when it lies inside the video with more than
// 5 s to go, else 0.
qint64 resumeAt(std::optional<qint64> resume, qint64 durationSeconds);
// Whether a save marks the lecture finished: by hand, played to its end, or a lecture of a
// minute or more still playing in its last 5 % and last 15 s.
bool isCompleted(bool markedByHand, qint64 durationSeconds, qint64 positionSeconds, bool playing);
// "62:05": whole minutes, then two-digit seconds.
QString fmtSec(qint64 seconds);
// The AI sheets' time: "1:15" under an hour, "1:02:05" from one; negative counts as 0.
QString formatSeconds(qint64 seconds);
// The player's clock: "05:30" under an hour (minutes padded to two digits), "1:00:05" from one
// (hours unpadded); negative counts as 0.
QString fmtPosition(qint64 seconds);
// The caption under the lecture's title: the subtitle, "  ·  ", then position " / " length; with
// no subtitle the time stands alone, no separator before it.
QString scrollCaption(const QString& subtitle, qint64 positionSeconds, qint64 durationSeconds);
// "1.5", "2", "0.75", "1.125": whole speeds without decimals, others in the shortest form that
// reads back as the same value.
QString fmtSpeed(double speed);
// The chapter id that follows "<cdnDomain>/" in the first address that has one.
std::optional<QString> chapterIdIn(const QStringList& addresses, const QString& cdnDomain);

struct Chapter {
    QString title;
    qint64 startSeconds = 0;
    QString summary;
};
// The server's marks sorted by start; without them the enrichment's chapter summaries.
QList<Chapter> chapters(const QList<VideoChapterizationListModel>& server, const std::optional<VideoEnrichment>& enrichment);
// The index of the chapter playing at `positionSeconds`: the last one started by then, the first
// one before any has started; -1 without chapters.
int currentChapter(const QList<Chapter>& chapters, qint64 positionSeconds);
// The row marked in the chapters sheet: the last in the list as given whose start has passed, so
// an unsorted list (the enrichment's summaries arrive in their own order) still marks the latest
// start reached rather than stopping at the first later one; 0 before any has started, -1
// without chapters.
int sheetCurrentChapter(const QList<Chapter>& chapters, qint64 positionSeconds);
// The row marked in the chapter list beside the picture: the one before the first chapter that
// starts after the position (the last when none does); -1 while the first has not started.
int railCurrentChapter(const QList<Chapter>& chapters, qint64 positionSeconds);
// "Ch. 2: Valve murmurs" for the chapter at `index`; empty when there is none.
QString chapterLabel(const QList<Chapter>& chapters, int index);
// Where the seek bar draws its chapter dots: each start over the duration, in [0, 1]; none
// before the duration is known (below 1 s) or without chapters.
QList<double> chapterRatios(const QList<Chapter>& chapters, qint64 durationSeconds);
// The played share: 0 before the player is initialised or without a duration, else position
// over duration in [0, 1].
double progressRatio(bool initialized, qint64 positionMs, qint64 durationMs);
// Where a seek bar fraction lands: the duration times the fraction, to the nearest millisecond.
qint64 seekTargetMs(qint64 durationMs, double fraction);
// The first speed suggestion whose span holds the position.
std::optional<VideoSpeedSuggestion> speedSuggestionAt(const std::optional<VideoEnrichment>& enrichment, qint64 positionSeconds);
// The suggestion the Smart Speed banner offers now: none while Smart Speed applies suggestions
// itself, none without one at the position, and none once the player runs within 0.05 of it.
std::optional<VideoSpeedSuggestion> speedBannerSuggestion(const std::optional<VideoEnrichment>& enrichment, qint64 positionSeconds,
                                                          double currentSpeed, bool smartSpeedAuto);
// The speeds the speed menu offers.
QList<double> speedSteps();
// The speed pill's cycle: 1, 1.25, 1.5, 2, 0.75, in this order.
QList<double> speedCycle();
// The speed after `speed` in the cycle, wrapping from the last to the first; a speed outside the
// cycle (0.5 from the settings sheet) moves to the first.
double nextCycleSpeed(double speed);
// A speed inside the player's range (0.5 to 3.0).
double clampSpeed(double speed);

// A vertical swipe over the player counts once it ends faster than this (logical px per second).
constexpr double kSwipeVelocity = 320.0;
// What a double tap on the full-screen picture seeks: +10 s at or right of half the window's
// width, -10 s left of it (the tap's x within the pane against half of the whole window).
qint64 doubleTapSeekDelta(double tapX, double windowWidth);
// The speed of a swipe from its travel and duration (px per second; 0 for no time).
double swipeVelocity(double travel, qint64 elapsedMs);

}  // namespace video_player_rules
