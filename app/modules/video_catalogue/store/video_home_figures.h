#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "app/models/video_category_model.h"
#include "app/models/video_sub_category_model.h"
#include "app/services/recents/recent_video_entry.h"

struct VideoReviewDueSet;
struct VideoStudyPlan;
struct VideoMcqCorrelation;

// The figures of the video home, computed on the device from the categories and the recent
// videos: plain functions, so the cards only draw them.
namespace video_home_figures {

// The chips of the home's filter row, in chip order.
enum class VideoFilter { all, bookmarked, inProgress, completed };

// Watch statistics over the whole recent-video list.
struct WatchStats {
    qint64 totalSeconds = 0;
    int streakDays = 0;
    int completedLast7Days = 0;
    int completedLast30Days = 0;
    // `now` in local time; days start at local midnight.
    static WatchStats from(const QList<RecentVideoEntry>& recents, const QDateTime& now);
    // "0m", "59m", "2h 05m".
    QString timeInvestedLabel() const;
    // Completions of the last 30 days per week (30 / 7 days a week, not rounded).
    double weeklyPace() const { return completedLast30Days / (30.0 / 7.0); }
};

// "At ~0.7 lecture/week, you'll finish around Mar 4"; nothing when nothing remains or there is
// no pace (the hero shows it only from a pace of 0.5).
std::optional<QString> etaLine(int total, int done, double pace, const QDateTime& now);

// Whether a category or subcategory passes the filter (missing numbers count 0).
bool categoryMatches(const VideoCategoryModel& c, VideoFilter filter);
bool subcategoryMatches(const VideoSubCategoryModel& s, VideoFilter filter);
// "all", "bookmarked", "in_progress", "completed": the topic list's first tab follows the home's
// filter as it stands at the tap. A subject listed as in progress only by its finished lectures
// still opens on "in_progress"; that tab then shows its own empty state.
QString initialTabOf(VideoFilter filter);

// "~1m", "~1h", "~1h 30m"; nothing under a minute.
std::optional<QString> durationSuffix(std::optional<qint64> seconds);
// "1:05 / 1:05": minutes:seconds under an hour, hours:minutes from an hour.
QString positionText(qint64 position, qint64 duration);

// ---- the local card variants --------------------------------------------------------------
struct LocalPlan {
    std::optional<RecentVideoEntry> resume;
    std::optional<VideoCategoryModel> gap;
    int unwatched = 0;
    // "2 steps · ~75m"
    QString subtitle;
};
// Nothing when there is neither a lecture to resume nor a category with unwatched lectures.
std::optional<LocalPlan> localPlan(const QList<RecentVideoEntry>& recents, const QList<VideoCategoryModel>& visible);
// Minutes left of a recent video, rounded up; nothing without a duration or when none is left.
std::optional<qint64> minutesLeft(const RecentVideoEntry& entry);

// One lecture due for review: last seen at least 7 whole days ago, not completed.
struct DueEntry {
    RecentVideoEntry entry;
    qint64 days = 0;
    // More than 20 days: "high decay", else "starting to fade".
    bool highDecay() const { return days > 20; }
};
// Up to five, most days first (ties keep their order).
QList<DueEntry> dueForReview(const QList<RecentVideoEntry>& recents, const QDateTime& now);

// The first visible category with lectures and none completed.
std::optional<VideoCategoryModel> localPick(const QList<VideoCategoryModel>& visible);
// completed / lectures of one category, clamped to 0..1.
double coverageRatio(const VideoCategoryModel& c);

// ---- the server card variants -------------------------------------------------------------
QString serverPlanSubtitle(const VideoStudyPlan& plan);
// "Smart review · 3m (saves ~30m)", or the lecture count when there is no clip time.
QString serverReviewSubtitle(const VideoReviewDueSet& set);
enum class CorrelationCard { placeholder, personal, cohort };
CorrelationCard correlationCard(const std::optional<VideoMcqCorrelation>& correlation);

// "1 step", "2 steps"
QString counted(qint64 n, const QString& word);

}  // namespace video_home_figures
