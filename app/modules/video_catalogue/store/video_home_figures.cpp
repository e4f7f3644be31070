/*
 * Turns the recent-video list, the category numbers and the server's plan and review sets into the
 * counts, ratios and short texts of the video home. Nothing is kept between calls, and functions
 * that depend on the time take `now` from the caller, so a result follows from the arguments and
 * the machine's time zone. The category and subcategory filters feed one shared rule, and the
 * local plan builds on the same minutes-left and plural helpers as the other cards. Missing
 * numbers count as 0, and several functions answer nullopt when there is nothing to show.
 */
#include "app/modules/video_catalogue/store/video_home_figures.h"

#include <QSet>
#include <algorithm>
#include <cmath>

#include "app/services/enrichment/video_study_plan.h"

namespace video_home_figures {

namespace {

qint64 homeFigureCount(const std::optional<qint64>& value) { return value.value_or(0); }

// A progress count of 1 or more is enough by itself. Without one, some but not all lectures must
// be completed: 3 of 10 is in progress, 0 of 10 and 10 of 10 are not.
bool homeFigureInProgress(qint64 progress, qint64 total, qint64 completed) {
    return progress >= 1 || (total >= 1 && completed >= 1 && completed < total);
}

bool homeFigureMatches(VideoFilter filter, qint64 total, qint64 completed, qint64 progress, qint64 bookmarked) {
    switch (filter) {
    case VideoFilter::all:
        return true;
    case VideoFilter::bookmarked:
        return bookmarked >= 1;
    case VideoFilter::inProgress:
        return homeFigureInProgress(progress, total, completed);
    case VideoFilter::completed:
        // The total >= 1 test keeps an empty category out: 0 of 0 would otherwise pass as
        // completed.
        return total >= 1 && completed >= total;
    }
    return true;
}

// The unit changes at one hour: 65 seconds give "1:05" (minutes:seconds), and 3900 seconds give
// "1:05" too (hours:minutes, leftover seconds dropped).
QString homeFigureClock(qint64 t) {
    if (t < 3600) return QStringLiteral("%1:%2").arg(t / 60).arg(t % 60, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(t / 3600).arg(t % 3600 / 60, 2, 10, QLatin1Char('0'));
}

// Fixed English names, indexed by month - 1 because QDate counts months from 1; the label does not
// follow the system's language.
const char* const kHomeFigureMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

QString counted(qint64 n, const QString& word) {
    return QString::number(n) + QLatin1Char(' ') + word + (n == 1 ? QString() : QStringLiteral("s"));
}

// Days are calendar dates in local time, so a streak steps over a clock change by a whole day
// rather than by 24 hours.
WatchStats WatchStats::from(const QList<RecentVideoEntry>& recents, const QDateTime& now) {
    WatchStats out;
    if (recents.isEmpty()) return out;
    const QDate today = now.toLocalTime().date();
    // Both bounds are inclusive dates: on the 10th, weekStart is the 3rd, and a lecture completed
    // on the 3rd still counts.
    const QDate weekStart = today.addDays(-7);
    const QDate monthStart = today.addDays(-30);
    QSet<QDate> days;
    for (const RecentVideoEntry& e : recents) {
        const qint64 duration = e.durationSeconds.value_or(0);
        const qint64 position = e.positionSeconds.value_or(0);
        // A completed lecture counts with its full length wherever its position stands; one
        // without a known length falls back to the position. This comes before the date check, so
        // undated entries still add to the time.
        out.totalSeconds += e.isCompleted && duration > 0 ? duration : position;
        if (!e.lastSeenAt) continue;
        const QDate day = e.lastSeenAt->toLocalTime().date();
        // Stored before the completion check: a day with an unfinished lecture keeps the streak
        // alive as well.
        days.insert(day);
        if (!e.isCompleted) continue;
        if (day >= monthStart) ++out.completedLast30Days;
        if (day >= weekStart) ++out.completedLast7Days;
    }
    // Walks back from today until a day is missing. Entries from today, yesterday and three days
    // ago give 2; with nothing seen today the streak is 0.
    for (QDate d = today; days.contains(d); d = d.addDays(-1)) ++out.streakDays;
    return out;
}

QString WatchStats::timeInvestedLabel() const {
    if (totalSeconds < 1) return QStringLiteral("0m");
    const qint64 h = totalSeconds / 3600;
    const qint64 m = totalSeconds % 3600 / 60;
    if (h < 1) return QString::number(m) + QLatin1Char('m');
    return QStringLiteral("%1h %2m").arg(h).arg(m, 2, 10, QLatin1Char('0'));
}

// Ten lectures left at a pace of 0.7 make 14.3 weeks, rounded up to 15, so the finish date is 105
// days from today.
std::optional<QString> etaLine(int total, int done, double pace, const QDateTime& now) {
    const int remaining = total - done;
    // Written as !(pace > 0) so that NaN is refused along with zero and negative paces, before the
    // division below.
    if (remaining <= 0 || !(pace > 0)) return std::nullopt;
    const qint64 weeks = qint64(std::ceil(remaining / pace));
    const QDate finish = now.toLocalTime().date().addDays(weeks * 7);
    const QString label = QString::fromLatin1(kHomeFigureMonths[finish.month() - 1]) + QLatin1Char(' ') + QString::number(finish.day());
    const bool small = pace < 2;
    const QString paceText = small ? QString::number(pace, 'f', 1) : QString::number(qRound64(pace));
    return QStringLiteral("At ~%1 %2/week, you'll finish around %3")
        .arg(paceText, small ? QStringLiteral("lecture") : QStringLiteral("lectures"), label);
}

bool categoryMatches(const VideoCategoryModel& c, VideoFilter filter) {
    return homeFigureMatches(filter, homeFigureCount(c.video), homeFigureCount(c.completedVideoCount),
                             homeFigureCount(c.progressCount), homeFigureCount(c.bookmarkVideoCount));
}

bool subcategoryMatches(const VideoSubCategoryModel& s, VideoFilter filter) {
    // A videoCount that is present wins even when it is 0; `video` is read when videoCount is
    // missing.
    const qint64 total = s.videoCount ? *s.videoCount : homeFigureCount(s.video);
    return homeFigureMatches(filter, total, homeFigureCount(s.completedVideoCount), homeFigureCount(s.progressCount),
                             homeFigureCount(s.bookmarkVideoCount));
}

QString initialTabOf(VideoFilter filter) {
    switch (filter) {
    case VideoFilter::bookmarked:
        return QStringLiteral("bookmarked");
    case VideoFilter::inProgress:
        return QStringLiteral("in_progress");
    case VideoFilter::completed:
        return QStringLiteral("completed");
    case VideoFilter::all:
        break;
    }
    return QStringLiteral("all");
}

std::optional<QString> durationSuffix(std::optional<qint64> seconds) {
    if (!seconds || *seconds <= 0) return std::nullopt;
    const qint64 h = *seconds / 3600;
    const qint64 m = *seconds % 3600 / 60;
    // 1 to 59 seconds come out as zero hours and zero minutes, which would otherwise read "~0m".
    if (h == 0 && m == 0) return std::nullopt;
    if (h == 0) return QStringLiteral("~%1m").arg(m);
    if (m == 0) return QStringLiteral("~%1h").arg(h);
    return QStringLiteral("~%1h %2m").arg(h).arg(m);
}

QString positionText(qint64 position, qint64 duration) { return homeFigureClock(position) + QStringLiteral(" / ") + homeFigureClock(duration); }

std::optional<qint64> minutesLeft(const RecentVideoEntry& entry) {
    const qint64 duration = entry.durationSeconds.value_or(0);
    const qint64 left = duration - entry.positionSeconds.value_or(0);
    if (duration <= 0 || left <= 0) return std::nullopt;
    // Adding 59 before the whole-number division rounds up: 61 seconds left give 2 minutes, 60
    // give 1.
    return (left + 59) / 60;
}

std::optional<LocalPlan> localPlan(const QList<RecentVideoEntry>& recents, const QList<VideoCategoryModel>& visible) {
    LocalPlan plan;
    // The first unfinished entry with a position wins, so the order of `recents` decides which
    // lecture is resumed.
    for (const RecentVideoEntry& e : recents)
        if (!e.isCompleted && e.positionSeconds.value_or(0) > 0) {
            plan.resume = e;
            break;
        }
    for (const VideoCategoryModel& c : visible) {
        const int unwatched = int(homeFigureCount(c.video) - homeFigureCount(c.completedVideoCount));
        // The strict comparison starts from 0, so a fully watched category never becomes the gap,
        // and on a tie the earlier category stays.
        if (unwatched > plan.unwatched) {
            plan.unwatched = unwatched;
            plan.gap = c;
        }
    }
    if (!plan.resume && !plan.gap) return std::nullopt;
    int n = 0;
    qint64 minutes = 0;
    if (plan.resume)
        if (const auto left = minutesLeft(*plan.resume)) {
            ++n;
            minutes += *left;
        }
    if (plan.gap) {
        ++n;
        // The gap counts as a flat 45 minutes whatever its size: with 30 minutes left to resume
        // the subtitle reads "2 steps · ~75m".
        minutes += 45;
    }
    plan.subtitle = counted(n, QStringLiteral("step")) + (minutes >= 1 ? QStringLiteral(" · ~%1m").arg(minutes) : QString());
    return plan;
}

QList<DueEntry> dueForReview(const QList<RecentVideoEntry>& recents, const QDateTime& now) {
    constexpr qint64 kDayMs = 86'400'000;
    QList<DueEntry> due;
    for (const RecentVideoEntry& e : recents) {
        if (e.isCompleted || !e.lastSeenAt) continue;
        const qint64 ageMs = e.lastSeenAt->msecsTo(now);
        // Compares elapsed milliseconds, not calendar dates, so a lecture falls due exactly seven
        // times 24 hours after it was last seen. The division below drops the part day: 7.9 days
        // are stored as 7.
        if (ageMs < 7 * kDayMs) continue;
        due.append(DueEntry{e, ageMs / kDayMs});
    }
    std::stable_sort(due.begin(), due.end(), [](const DueEntry& a, const DueEntry& b) { return a.days > b.days; });
    // Cut after sorting, so the five longest-waiting lectures remain; mid() copes with a shorter
    // list.
    return due.mid(0, 5);
}

std::optional<VideoCategoryModel> localPick(const QList<VideoCategoryModel>& visible) {
    for (const VideoCategoryModel& c : visible)
        if (homeFigureCount(c.video) > 0 && homeFigureCount(c.completedVideoCount) == 0) return c;
    return std::nullopt;
}

double coverageRatio(const VideoCategoryModel& c) {
    const qint64 total = homeFigureCount(c.video);
    if (total < 1) return 0;
    // Clamped because the two numbers arrive separately: 5 completed of 4 gives 1.0 rather than
    // 1.25.
    return std::clamp(double(homeFigureCount(c.completedVideoCount)) / double(total), 0.0, 1.0);
}

QString serverPlanSubtitle(const VideoStudyPlan& plan) {
    const qint64 minutes = plan.totalEstMinutes();
    QString out = counted(plan.items.size(), QStringLiteral("step"));
    // The origin word comes along with the minutes; a plan without an estimate shows its steps
    // alone.
    if (minutes >= 1)
        out += QStringLiteral(" · ~%1m · %2").arg(minutes).arg(plan.source == QLatin1String("claude") ? QStringLiteral("AI") : QStringLiteral("auto"));
    return out;
}

QString serverReviewSubtitle(const VideoReviewDueSet& set) {
    // Clip time is rounded up and the saving below is rounded down: 150 clip seconds out of 1950
    // give 3m and a saving of 30m.
    const qint64 clip = (set.totalClipSeconds + 59) / 60;
    if (clip < 1) return counted(set.items.size(), QStringLiteral("lecture"));
    const qint64 saves = (set.totalFullSeconds - set.totalClipSeconds) / 60;
    return QStringLiteral("Smart review · %1m ").arg(clip) + (saves >= 1 ? QStringLiteral("(saves ~%1m)").arg(saves) : QString());
}

CorrelationCard correlationCard(const std::optional<VideoMcqCorrelation>& correlation) {
    if (!correlation) return CorrelationCard::placeholder;
    // The student's own data goes before the population figure, which is looked at when hasData is
    // false.
    if (correlation->hasData) return CorrelationCard::personal;
    if (correlation->populationDeltaPct) return CorrelationCard::cohort;
    return CorrelationCard::placeholder;
}

}  // namespace video_home_figures
