/*
 * Turns times, counts and accuracy figures into the labels, tone names and insight texts of the
 * practice card. The functions share no state, and those that measure an age take the current time
 * as a parameter, so they never read the clock themselves. Ages and durations are cut down to
 * whole units, while the restart minutes are rounded to the nearest. Limits are tested in
 * sequence, so a branch often relies on the earlier ones having returned.
 */
#include "app/modules/test_hub/store/practice_card_rules.h"

#include <cmath>
#include <cstdlib>

namespace practice_card_rules {

// Leftover seconds are dropped from a minute on: 119 gives "1 min", and 7325 gives 2 hours and 122
// % 60 = 2 minutes, so "2h 2m". Below a minute the seconds are shown as they are.
QString formatMinutes(int seconds) {
    const int minutes = seconds / 60;
    if (minutes < 1) return QString::number(seconds) + QLatin1Char('s');
    if (minutes < 60) return QString::number(minutes) + QStringLiteral(" min");
    const int hours = seconds / 3600;
    const int rest = minutes % 60;
    if (rest == 0) return QString::number(hours) + QLatin1Char('h');
    return QString::number(hours) + QStringLiteral("h ") + QString::number(rest) + QLatin1Char('m');
}

// Needs a valid time, since the month indexes the table directly. The names are fixed English
// whatever the locale, and the day is the one in the local time zone, which can differ from the
// day in UTC.
QString dateLabel(const QDateTime& time) {
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate date = time.toLocalTime().date();
    return QString::number(date.day()) + QLatin1Char(' ') + QString::fromLatin1(kMonths[date.month() - 1]) +
           QLatin1Char(' ') + QString::number(date.year());
}

namespace practice_card_rules_detail {

// A time ahead of the clock counts as now.
qint64 secondsBetween(const QDateTime& then, const QDateTime& now) { return std::max<qint64>(0, then.secsTo(now)); }

// Only exactly 1 is singular, so 0 takes the "s" too. The noun must form its plural with a plain
// "s".
QString plural(qint64 count, const char* one) {
    return QString::number(count) + QLatin1Char(' ') + QString::fromLatin1(one) + (count == 1 ? QString() : QStringLiteral("s"));
}

}  // namespace practice_card_rules_detail

using namespace practice_card_rules_detail;

// Counts elapsed seconds, not calendar days: 23:00 yesterday seen at 01:00 is "2 hours ago". 90000
// seconds give 90000 / 86400 = 1, so "1 day ago".
QString timeAgo(const QDateTime& then, const QDateTime& now) {
    const qint64 seconds = secondsBetween(then, now);
    if (seconds < 60) return QStringLiteral("just now");
    if (seconds < 3600) return QString::number(seconds / 60) + QStringLiteral(" min ago");
    if (seconds < 24 * 3600) return plural(seconds / 3600, "hour") + QStringLiteral(" ago");
    const qint64 days = seconds / (24 * 3600);
    // Six days and 23 hours still read "6 days ago"; from 604800 seconds on the date takes over.
    if (days >= 7) return dateLabel(then);
    return plural(days, "day") + QStringLiteral(" ago");
}

// Uses the same steps as timeAgo but has no switch to a date, so the day count keeps growing.
QString shortTimeAgo(const QDateTime& then, const QDateTime& now) {
    const qint64 seconds = secondsBetween(then, now);
    if (seconds < 60) return QStringLiteral("just now");
    if (seconds < 3600) return QString::number(seconds / 60) + QStringLiteral("m ago");
    if (seconds < 24 * 3600) return QString::number(seconds / 3600) + QStringLiteral("h ago");
    return QString::number(seconds / (24 * 3600)) + QStringLiteral("d ago");
}

// Trimming serves the parse only; text that is not a moment is returned with its spaces. A moment
// without an offset is read as local time.
QString lastActivityTime(const QString& received, const QDateTime& now) {
    const QDateTime then = QDateTime::fromString(received.trimmed(), Qt::ISODateWithMs);
    return then.isValid() ? timeAgo(then, now) : received;
}

// A completion ahead of the clock gives zero or negative days here, and so nothing, as does
// anything short of 7 full days.
std::optional<int> daysSinceCompletion(const std::optional<QDateTime>& completedAt, const QDateTime& now) {
    if (!completedAt) return std::nullopt;
    const qint64 days = completedAt->secsTo(now) / (24 * 3600);
    if (days < 7) return std::nullopt;
    return int(days);
}

// Without a measured average, 45 seconds a question are assumed: 4 wrong of 20 give 4 × 45 / 60 =
// 3 minutes to drill and 20 × 45 / 60 = 15 to restart. Both figures are filled in even when
// drilling is not advised.
RestartAdvice restartAdvice(const PracticeSessionStats& stats) {
    RestartAdvice advice;
    // Both conditions must hold, so 3 wrong out of 4 answered does not yet bring the advice.
    advice.drillFirst = stats.wrongCount >= 3 && stats.answeredCount >= 5;
    const double perQuestion = stats.avgTimeSeconds > 0 ? double(stats.avgTimeSeconds) : 45.0;
    advice.drillMinutes = int(std::lround(stats.wrongCount * perQuestion / 60.0));
    advice.restartMinutes = int(std::lround(stats.totalQuestions * perQuestion / 60.0));
    return advice;
}

QString accuracyChipTone(int accuracy) {
    if (accuracy < 50) return QStringLiteral("danger");
    if (accuracy < 75) return QStringLiteral("warning");
    return QStringLiteral("success");
}

QString relatedModuleTone(std::optional<int> accuracy) { return accuracy ? accuracyChipTone(*accuracy) : QStringLiteral("muted"); }

// Missing figures count as 0 and are worded as "0%". The gap is taken from its own field, not
// worked out from the two accuracies.
Insight testGapInsight(const practice_insights::TestGap& gap) {
    const int p = gap.practiceAccuracy.value_or(0);
    const int t = gap.testAccuracyAvg.value_or(0);
    const int g = gap.gap.value_or(0);
    const QString signal = gap.signal.value_or(QString());
    const QString ps = QString::number(p);
    const QString ts = QString::number(t);
    if (signal == QLatin1String("speed_issue"))
        return {QStringLiteral("warning"), QStringLiteral("Speed issue, not knowledge"),
                QStringLiteral("You're at ") + ps + QStringLiteral("% in practice but ") + ts +
                    QStringLiteral("% under timed pressure — ") + QString::number(std::abs(g)) +
                    QStringLiteral("% drop. The material is solid; the gap is exam-day speed."),
                true, QStringLiteral("speed")};
    // This wording expects a negative gap and flips its sign: -12 reads "by 12%". The speed
    // wording above uses the absolute value instead.
    if (signal == QLatin1String("inverse"))
        return {QStringLiteral("accent"), QStringLiteral("Tests sharper than practice"),
                QStringLiteral("Test accuracy (") + ts + QStringLiteral("%) beats practice (") + ps + QStringLiteral("%) by ") +
                    QString::number(-g) + QStringLiteral("% — you may be rushing in practice. Slow down a bit and the gap closes."),
                false, QStringLiteral("psychology")};
    // Reached for every other signal, a missing one included. Practice accuracy alone then picks
    // the tone, with 70 already counting as success.
    const QString title = QStringLiteral("Practice ≈ test (") + ps + QStringLiteral("% vs ") + ts + QStringLiteral("%)");
    if (p < 70)
        return {QStringLiteral("warning"), title,
                QStringLiteral("Both surfaces sit around the same level. Drill weak areas in practice, then re-test to see "
                               "the dial move."),
                false, QStringLiteral("compare_arrows")};
    return {QStringLiteral("success"), title,
            QStringLiteral("Performance holds under pressure — strong sign. Keep taking timed tests to lock in the "
                           "consistency."),
            false, QStringLiteral("compare_arrows")};
}

QString testCountLabel(int count) {
    return QString::number(count) + (count == 1 ? QStringLiteral(" test") : QStringLiteral(" tests"));
}

Insight timePatternInsight(const practice_insights::TimePattern& pattern) {
    const int g = pattern.gapSeconds();
    // A gap under 5 seconds, or a side without a positive average, falls through to the plain
    // average headline.
    const bool significant = std::abs(g) >= 5 && pattern.correctAvgSeconds > 0 && pattern.wrongAvgSeconds > 0;
    Insight insight;
    // The tone looks at the gap alone, not at whether it is significant. A gap of 8 gets the
    // "longer when wrong" headline in accent; from 11 the same headline turns to danger.
    insight.tone = g >= 11 ? QStringLiteral("danger") : g <= -11 ? QStringLiteral("success") : QStringLiteral("accent");
    if (significant && g > 0) {
        insight.title = QStringLiteral("You spend ") + QString::number(g) + QStringLiteral("s longer when wrong");
        insight.text = QStringLiteral("Correct: ") + QString::number(pattern.correctAvgSeconds) + QStringLiteral("s · Wrong: ") +
                       QString::number(pattern.wrongAvgSeconds) + QStringLiteral("s. After 45s of unsureness, mark and move on.");
    } else if (significant && g < 0) {
        insight.title = QStringLiteral("Wrong answers come ") + QString::number(-g) + QStringLiteral("s faster — guessing?");
        insight.text = QStringLiteral("Wrong picks happen fast — slow down on tricky stems.");
    } else {
        insight.title = QStringLiteral("Avg ") + QString::number(pattern.avgSeconds) + QStringLiteral("s per question");
        // Tests whether the percentage is present, not its value, so 0% is still shown.
        insight.text = pattern.fastCorrectPct ? QStringLiteral("Fast (<30s) accuracy: ") + QString::number(*pattern.fastCorrectPct) +
                                                    QStringLiteral("%. Trust your first instinct.")
                                              : QStringLiteral("Build up a sample to see speed insights.");
    }
    return insight;
}

// Repeats the 50 and 75 limits of accuracyChipTone instead of calling it, so a change to one must
// be made in the other to keep them alike.
QString bucketTone(const practice_insights::DifficultyBucket& bucket) {
    if (!bucket.accuracy) return QStringLiteral("muted");
    if (*bucket.accuracy < 50) return QStringLiteral("danger");
    if (*bucket.accuracy < 75) return QStringLiteral("warning");
    return QStringLiteral("success");
}

QString bucketText(const practice_insights::DifficultyBucket& bucket) {
    if (!bucket.accuracy) return QStringLiteral("— (") + QString::number(bucket.total) + QLatin1Char(')');
    return QString::number(*bucket.accuracy) + QStringLiteral("% · ") + QString::number(bucket.correct) + QLatin1Char('/') +
           QString::number(bucket.total);
}

// Missing readiness counts as 0 and gives "warning". There is no "danger" here, and 50 to 74 is
// "accent".
QString predictionTone(const practice_insights::ExamPrediction& prediction) {
    const int readiness = prediction.readinessPct.value_or(0);
    if (readiness >= 75) return QStringLiteral("success");
    if (readiness < 50) return QStringLiteral("warning");
    return QStringLiteral("accent");
}

// Wholeness is tested before rounding, so 411.96 becomes "412.0" and not "412".
QString formatNumber(double value) {
    if (std::floor(value) == value) return QString::number(qint64(value));
    return QString::number(value, 'f', 1);
}

// Half a range counts as none. The ends are compared unrounded, so 380.51 and 380.54 still print
// as a range, "380.5–380.5".
QString scoreLabel(const practice_insights::ExamPrediction& p) {
    if (!p.predictedScoreLow || !p.predictedScoreHigh) return QStringLiteral("—");
    if (*p.predictedScoreLow == *p.predictedScoreHigh) return formatNumber(*p.predictedScoreLow);
    return formatNumber(*p.predictedScoreLow) + QStringLiteral("–") + formatNumber(*p.predictedScoreHigh);
}

QString rankLabel(const practice_insights::ExamPrediction& p) {
    if (!p.predictedRankLow || !p.predictedRankHigh) return QStringLiteral("—");
    if (*p.predictedRankLow == *p.predictedRankHigh) return QStringLiteral("Rank ") + QString::number(*p.predictedRankLow);
    return QStringLiteral("Rank ") + QString::number(*p.predictedRankLow) + QStringLiteral("–") +
           QString::number(*p.predictedRankHigh);
}

// Upper limits are inclusive: 14 days give 75, 15 give 60, and 31 or more give 50.
int retentionEstimate(int days) {
    if (days <= 7) return 85;
    if (days <= 14) return 75;
    if (days <= 30) return 60;
    return 50;
}

}  // namespace practice_card_rules
