#pragma once
#include <QColor>
#include <QSet>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "app/models/video_topic_category_model.h"
#include "app/models/video_topic_model.h"

// The rules of a subject's lecture list (topic list): its filter, the card's status and times,
// its thumbnail choice, the block header's texts and the player's argument map.
namespace topic_list_rules {

// The chips, in chip order.
enum class VFilter { all, inProgress, completed, bookmarked, offline };

// "in_progress", "completed", "bookmarked", "offline" (exact); anything else is `all`.
VFilter resolveInitialTab(const QString& tab);

bool isCompleted(const VideoTopicModel& v);
bool isBookmarked(const VideoTopicModel& v);
// "pausedTime" as whole seconds: 0 when missing or not a plain integer.
qint64 pausedSeconds(const VideoTopicModel& v);
// Paused at 1 s or more, or "notStart" false (missing counts as not started).
bool isStarted(const VideoTopicModel& v);
// The selection and offline key: "_id", else the numeric "id", else empty.
QString videoKey(const VideoTopicModel& v);
bool matchesFilter(const VideoTopicModel& v, VFilter filter, const QSet<QString>& downloadedIds);

// A category's lecture lookup key ("sid", else "_id") and its collapse key ("sid", else "id").
QString lookupKey(const VideoTopicCategoryModel& c);
QString collapseKey(const VideoTopicCategoryModel& c);

// The card's duration: "1h 02m", "7:05"; empty without a duration.
QString cardDuration(std::optional<qint64> seconds);
// "Resume from 7:05 · 12:00 total"
QString resumeFromText(qint64 pausedSeconds, const QString& durationText);
// The thumbnail address: an approved AI thumbnail (tiny, small, full), else "thumbnail".
QString pickThumbUrl(const VideoTopicModel& v);
// The approved AI thumbnail's "dominant_color"; nothing otherwise.
std::optional<QString> aiDominantColor(const VideoTopicModel& v);
// "#RRGGBB" (opaque) or "#AARRGGBB"; nothing without the "#" or when unreadable.
std::optional<QColor> thumbBackground(const std::optional<QString>& text);

// The block header: "3 videos · ~1h 15m · 40% complete".
struct HeaderTexts {
    QString line;
    int percent = 0;
    qint64 videoCount = 0;
    qint64 completedCount = 0;
};
HeaderTexts headerTexts(const VideoTopicCategoryModel& c, int shown, qint64 shownSeconds);
// "~1h 15m"; nothing under a minute.
std::optional<QString> headerDuration(qint64 seconds);

// The empty state's line for a filter with nothing to show.
QString emptyLine(VFilter filter);
// The player's arguments for a lecture of the list.
QVariantMap playerArguments(const VideoTopicModel& v, const VideoTopicCategoryModel& category);

}  // namespace topic_list_rules
