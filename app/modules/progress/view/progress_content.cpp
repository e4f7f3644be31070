/*
 * Turns progress figures, dates and keys into the short texts, icon names and bar heights a
 * dashboard shows. The functions keep no changing state and work from their arguments alone; even
 * the current time is passed in. Some share a scale: readinessPercent() yields the 0 … 100 range
 * that readinessLabel() grades, and barHeight() scales a score such as dayScore() gives.
 */
#include "app/modules/progress/view/progress_content.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace progress_content {

QString readinessLabel(int p) {
    // Tested from the top down with inclusive bounds, so 80 is "Strong" and 79 "Building".
    if (p >= 80) return QStringLiteral("Strong");
    if (p >= 60) return QStringLiteral("Building");
    if (p >= 40) return QStringLiteral("Picking up");
    if (p >= 20) return QStringLiteral("Early days");
    return QStringLiteral("Just started");
}

// Rounds halves away from zero: 0.625 becomes 63. The result isn't clamped.
int readinessPercent(double readiness) { return int(std::lround(readiness * 100)); }

QString subScoreValue(int value) { return value >= 1 ? QStringLiteral("%1%").arg(value) : QStringLiteral("—"); }

PeerChip peerChip(const progress_records::PeerSnapshot& peers) {
    if (peers.cohortSize >= 10) {
        const int p = peers.percentiles.headlinePercentile();
        const QString label = peers.percentiles.headlineLabel();
        if (p >= 99) return {QStringLiteral("Leading your cohort on %1 · %2").arg(label, peers.cohortLabel), true};
        // Percentile 87 reads "Top 13%"; percentile 0 would give 100 and is held at 99. The two
        // labels are filled in by one arg() call, so a "%" marker inside the first isn't
        // substituted again.
        return {QStringLiteral("Top %1% on %2 · %3").arg(std::clamp(100 - p, 1, 99)).arg(label, peers.cohortLabel), true};
    }
    if (peers.cohortSize >= 1) return {QStringLiteral("Cohort too small for a meaningful rank yet"), false};
    return {QStringLiteral("Peer benchmark builds as your cohort grows"), false};
}

// Tries a plain date, then a timestamp with and without milliseconds; text that fits none comes
// back unchanged. "2025-03-07" gives "Mar 7", without the year.
QString prettyDate(const QString& iso) {
    QDate d = QDate::fromString(iso, Qt::ISODate);
    if (!d.isValid()) {
        const QDateTime at = QDateTime::fromString(iso, Qt::ISODateWithMs);
        d = at.isValid() ? at.date() : QDateTime::fromString(iso, Qt::ISODate).date();
    }
    if (!d.isValid()) return iso;
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return QStringLiteral("%1 %2").arg(QLatin1String(months[d.month() - 1])).arg(d.day());
}

QString formatCombo(const QString& key) {
    QStringList parts = key.split(QLatin1Char('_'));
    for (QString& part : parts) {
        if (part == QLatin1String("mcq")) part = QStringLiteral("MCQ");
        else if (!part.isEmpty()) part[0] = part[0].toUpper();
    }
    return parts.join(QStringLiteral(" + "));
}

QString relativeAge(const QDateTime& at, const QDateTime& now) {
    // A time later than `now` gives a negative count and reads "just now", as does an invalid
    // time, for which secsTo returns 0. Division drops the remainder: 5400 seconds is "1h ago".
    const qint64 secs = at.secsTo(now);
    if (secs < 60) return QStringLiteral("just now");
    if (secs < 3600) return QStringLiteral("%1m ago").arg(secs / 60);
    if (secs >= 86400) return QStringLiteral("%1d ago").arg(secs / 86400);
    return QStringLiteral("%1h ago").arg(secs / 3600);
}

QString kindIcon(const QString& kind) {
    if (kind == QLatin1String("mcq")) return QStringLiteral("quiz");
    // The icon font has one timer glyph, already drawn in outline; the weekly summary's form
    // and the plan's are the same.
    if (kind == QLatin1String("mock")) return QStringLiteral("timer");
    if (kind == QLatin1String("notes")) return QStringLiteral("menu_book");
    if (kind == QLatin1String("video")) return QStringLiteral("play_circle_outline");
    if (kind == QLatin1String("rest")) return QStringLiteral("self_improvement");
    // Unlisted kinds land here, and so do other spellings such as "MCQ", since the comparisons are
    // case-sensitive.
    return QStringLiteral("bolt");
}

QString deltaText(int delta) {
    if (delta >= 1) return QStringLiteral("+%1%").arg(delta);
    if (delta < 0) return QStringLiteral("%1%").arg(delta);
    return QStringLiteral("flat");
}

// 12 questions, one mock and two videos score 12 + 10 + 4 = 26.
int dayScore(const progress_records::DailyActivityPoint& d) { return d.questionsAnswered + 10 * d.mocksTaken + 2 * d.videosWatched; }

double barHeight(int score, int maxScore) {
    // Keeps the division below off zero when no day has a score.
    const int top = std::max(1, maxScore);
    // Heights run from 4 for an empty day to 70 for the best one; 26 out of 52 gives 37.
    return std::clamp(double(score) / top * 66 + 4, 4.0, 70.0);
}

QString weekdayInitial(const QString& date) {
    const QDate d = QDate::fromString(date.left(10), Qt::ISODate);
    if (!d.isValid()) return QStringLiteral("·");
    static const char* letters[] = {"M", "T", "W", "T", "F", "S", "S"};
    // dayOfWeek() counts from 1 for Monday to 7 for Sunday, hence the minus one.
    return QLatin1String(letters[d.dayOfWeek() - 1]);
}

QString streakLine(int summaryStreak, int fallback) {
    const int n = summaryStreak >= 1 ? summaryStreak : fallback;
    if (n < 1) return QStringLiteral("Streak: build one back today");
    return QStringLiteral("Streak: %1 %2").arg(n).arg(n == 1 ? QStringLiteral("day") : QStringLiteral("days"));
}

QString sentiment(const progress_records::CorrelationOverall& o) {
    // Tested first, so it wins when the two measures disagree: a correlation of -0.3 with a delta
    // of 9 is "helping".
    if (o.correlationR >= 0.4 || o.deltaPct >= 8) return QStringLiteral("helping");
    if (o.correlationR <= -0.2 || o.deltaPct <= -8) return QStringLiteral("hurting");
    return QStringLiteral("neutral");
}

QString deltaPoints(int d) {
    if (d >= 1) return QStringLiteral("+%1 pts").arg(d);
    if (d == 0) return QStringLiteral("±0 pts");
    return QStringLiteral("%1 pts").arg(d);
}

QString directionText(progress_records::TrajectoryDirection d) {
    using progress_records::TrajectoryDirection;
    if (d == TrajectoryDirection::improving) return QStringLiteral("Trending up");
    if (d == TrajectoryDirection::declining) return QStringLiteral("Trending down");
    return QStringLiteral("Stable");
}

QString slopeText(double slope) {
    if (slope == 0) return {};
    // Negative slopes bring their own minus sign: 1.5 gives "(+1.5 pts/attempt)".
    return QStringLiteral("(%1%2 pts/attempt)").arg(slope > 0 ? QStringLiteral("+") : QString()).arg(slope, 0, 'f', 1);
}

QString statusLabel(progress_records::TopicStatus s) {
    // Indexed by the enum's numeric value, so the order here must follow the enum, and a new
    // status needs its label here too.
    static const char* labels[] = {"Mastered", "Strong", "Practising", "Weak", "Untouched"};
    return QLatin1String(labels[int(s)]);
}

QString topicFigures(const progress_records::TopicMasteryRow& r) {
    // A topic without attempts shows its size instead of percentages.
    if (r.attempted < 1) return QStringLiteral("%1 Qs").arg(r.totalQuestions);
    return QStringLiteral("%1% · %2%").arg(r.accuracyPct).arg(r.coveragePct);
}

}  // namespace progress_content
