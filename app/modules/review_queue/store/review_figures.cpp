/*
 * Turns raw review figures into what the screens show: labels, tones, icon names, grades and short
 * time texts. The functions are stateless, and those that depend on the current time take it as an
 * argument. Most of them are ladders of thresholds or names where the first match wins, so the
 * order of the tests is part of the rule. accuracyLine builds on gradeFor, so the percentage it
 * prints is the one that decided the grade.
 */
#include "app/modules/review_queue/store/review_figures.h"

#include <algorithm>
#include <cmath>
#include <QSet>
#include <QStringList>

namespace review_figures {

double queueProgress(int itemsLeft, qint64 totalReviews) {
    const double n = itemsLeft;
    // When there are at least as many reviews as items left, this comes to totalReviews: 5 left
    // and 20 reviews give 15 + 5 = 20, so the progress is 1 - 5/20 = 0.75. With fewer reviews than
    // items the divisor still stays at or above n.
    const double divisor = std::abs(double(totalReviews) - n) + n;
    // Nothing left and nothing reviewed would divide 0 by 0; it shows as no progress.
    if (divisor <= 0) return 0;
    return 1.0 - std::min(1.0, std::max(0.0, n / divisor));
}

Tone difficultyTone(const QString& difficulty) {
    const QString d = difficulty.toLower();
    // Matches part of the text in any letter case, so "Very Easy" is green too. Unknown or empty
    // difficulties end up orange.
    if (d.contains(QLatin1String("easy"))) return Tone::green;
    if (d.contains(QLatin1String("tough")) || d.contains(QLatin1String("hard"))) return Tone::brightRed;
    return Tone::orange;
}

QString confidenceLabel(int percent) {
    if (percent <= 20) return QStringLiteral("Wild guess");
    if (percent <= 40) return QStringLiteral("Probably wrong");
    if (percent <= 60) return QStringLiteral("Coin flip");
    if (percent <= 80) return QStringLiteral("Pretty sure");
    return QStringLiteral("Confident");
}

// The steps are not those of confidenceLabel: 25 and 35 are both "Probably wrong", yet 25 is red
// and 35 light orange.
Tone confidenceTone(int percent) {
    if (percent <= 30) return Tone::red;
    if (percent <= 60) return Tone::lightOrange;
    if (percent <= 80) return Tone::lightBlue;
    return Tone::green;
}

QString formatDuration(qint64 ms) {
    // Rounded to whole seconds before the split, so 59,600 ms becomes 60 and reads "1m 0s", never
    // "60s".
    const qint64 s = qint64(std::llround(double(ms) / 1000.0));
    if (s < 60) return QStringLiteral("%1s").arg(s);
    return QStringLiteral("%1m %2s").arg(s / 60).arg(s % 60);
}

Grade gradeFor(int correct, int incorrect) {
    // Skipped questions stay out of the accuracy: 17 correct and 3 wrong give 85 and an A. With
    // nothing judged the accuracy is 0 and the grade F.
    const int judged = correct + incorrect;
    const double accuracy = judged > 0 ? 100.0 * correct / judged : 0.0;
    if (accuracy >= 85) return {QStringLiteral("A"), QStringLiteral("Excellent"), accuracy, Tone::greenDeep};
    if (accuracy >= 70) return {QStringLiteral("B"), QStringLiteral("Strong"), accuracy, Tone::blue};
    if (accuracy >= 55) return {QStringLiteral("C"), QStringLiteral("Average"), accuracy, Tone::orangeDeep};
    if (accuracy >= 40) return {QStringLiteral("D"), QStringLiteral("Needs work"), accuracy, Tone::deepOrange};
    return {QStringLiteral("F"), QStringLiteral("Drill more"), accuracy, Tone::brightRed};
}

QString accuracyLine(int correct, int incorrect, int skipped) {
    const Grade g = gradeFor(correct, incorrect);
    // Skipped questions appear in the last count alone: 7 correct, 3 wrong and 2 skipped read
    // "70.0% accuracy · 10 of 12 attempted".
    return QStringLiteral("%1% accuracy · %2 of %3 attempted")
        .arg(QString::number(g.accuracy, 'f', 1))
        .arg(correct + incorrect)
        .arg(correct + incorrect + skipped);
}

QList<TopicStrength> topRecent(QList<TopicStrength> topics) {
    // Weakest topic first; the stable sort keeps topics of equal accuracy in the order they came.
    std::stable_sort(topics.begin(), topics.end(), [](const TopicStrength& a, const TopicStrength& b) { return a.accuracyPct < b.accuracyPct; });
    if (topics.size() < 7) return topics;
    QList<TopicStrength> out = topics.mid(0, 3);
    TopicStrength spacer;
    // A marker entry, not a topic: whoever draws the list has to recognise this name and treat the
    // row as the gap between weak and strong.
    spacer.topic = QStringLiteral("__spacer__");
    out << spacer;
    // The three strongest, best first. Seven sorted topics come out as 0, 1, 2, spacer, 6, 5, 4,
    // and topic 3 is dropped.
    for (qsizetype i = topics.size() - 1; i >= topics.size() - 3; --i) out << topics[i];
    return out;
}

CalibrationLine calibrationLine(std::optional<double> brier, qint64 ratings) {
    // Without a score there is no tone either, so the caller has to handle an empty one.
    if (!brier) return {QStringLiteral("Build calibration by rating confidence on more Qs."), std::nullopt};
    const QString tail = QStringLiteral(" · Brier %1 · %2 ratings").arg(QString::number(*brier, 'f', 2)).arg(ratings);
    // A lower score is better, and the limits belong to the next band: exactly 0.15 is "Decent"
    // and exactly 0.25 "needs work".
    if (*brier < 0.15) return {QStringLiteral("Excellent calibration") + tail, Tone::greenDeep};
    if (*brier < 0.25) return {QStringLiteral("Decent calibration") + tail, Tone::blue};
    return {QStringLiteral("Calibration needs work") + tail, Tone::orangeDark};
}

QString brierText(double score) {
    return QStringLiteral("Brier score: %1 (lower = better)").arg(QString::number(score, 'f', 3));
}

Tone topicTone(double accuracyPct) {
    if (accuracyPct >= 75) return Tone::green;
    if (accuracyPct >= 50) return Tone::orange;
    return Tone::brightRed;
}

qint64 daysUntil(const QDateTime& exam, const QDateTime& now) {
    const qint64 ms = now.msecsTo(exam);
    // Whole days, cut towards zero: 47 hours ahead gives 1, an exam 5 hours ago gives 0, and one
    // 30 hours ago gives -1.
    return ms / (24LL * 3600 * 1000);
}

KindLook planKindLook(const QString& kind) {
    if (kind == QLatin1String("deep_dive")) return {QStringLiteral("menu_book"), Tone::indigo};
    if (kind == QLatin1String("mcq_practice")) return {QStringLiteral("quiz"), Tone::blue};
    if (kind == QLatin1String("review_queue")) return {QStringLiteral("repeat"), Tone::orange};
    if (kind == QLatin1String("mock_exam")) return {QStringLiteral("assignment_turned_in"), Tone::darkRed};
    if (kind == QLatin1String("flashcards")) return {QStringLiteral("style"), Tone::purple};
    if (kind == QLatin1String("rest")) return {QStringLiteral("bedtime"), Tone::grey};
    return {QStringLiteral("task_alt"), Tone::teal};
}

QString daysText(const QList<qint64>& days) {
    if (days.isEmpty()) return QStringLiteral("One-time");
    if (days.size() == 7) return QStringLiteral("Every day");
    // Days count from 0 for Sunday to 6 for Saturday. The set exposes duplicates: 1, 1, 2, 3, 4
    // has five entries but four distinct days, so it is not "Weekdays". It also makes 6, 0 equal
    // to 0, 6.
    const QSet<qint64> distinct(days.begin(), days.end());
    if (days.size() == 5 && distinct.size() == 5 && !distinct.contains(0) && !distinct.contains(6)) return QStringLiteral("Weekdays");
    if (days.size() == 2 && distinct == QSet<qint64>{0, 6}) return QStringLiteral("Weekends");
    static const char* const names[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    QStringList out;
    // The range test guards the array index; a day outside 0 to 6 is printed as its number.
    for (qint64 d : days) out << (d >= 0 && d <= 6 ? QString::fromLatin1(names[d]) : QString::number(d));
    return out.join(QStringLiteral(" · "));
}

SessionKind sessionKind(const QString& kind) {
    if (kind == QLatin1String("topic_deep_dive")) return {QStringLiteral("🔍 Deep dive"), QStringLiteral("menu_book")};
    if (kind == QLatin1String("osce_viva")) return {QStringLiteral("🩺 OSCE viva"), QStringLiteral("local_hospital")};
    if (kind == QLatin1String("review_queue")) return {QStringLiteral("🔁 Review queue"), QStringLiteral("repeat")};
    if (kind == QLatin1String("mock_exam")) return {QStringLiteral("📝 Mock exam"), QStringLiteral("assignment_turned_in")};
    // An unknown kind is shown under its raw name with a neutral icon.
    return {kind, QStringLiteral("schedule")};
}

QString timeOfDay(int hour, int minute) {
    // Both parts are padded to two digits, so 7 and 5 give "07:05".
    return QStringLiteral("%1:%2").arg(hour, 2, 10, QLatin1Char('0')).arg(minute, 2, 10, QLatin1Char('0'));
}

QString relativeTime(const QDateTime& created, const QDateTime& now) {
    if (!created.isValid()) return {};
    const qint64 seconds = created.secsTo(now);
    // Also takes in a creation time ahead of now, where the difference is negative.
    if (seconds < 45) return QStringLiteral("just now");
    const qint64 minutes = seconds / 60, hours = seconds / 3600, days = seconds / 86400;
    if (minutes < 60) return QStringLiteral("%1m").arg(minutes);
    if (hours < 24) return QStringLiteral("%1h").arg(hours);
    if (days < 7) return QStringLiteral("%1d").arg(days);
    if (days < 30) return QStringLiteral("%1w").arg(days / 7);
    // Tested before the months so that 400 days read "1y"; the months are left with 30 to 364
    // days, which is "1mo" to "12mo".
    if (days >= 365) return QStringLiteral("%1y").arg(days / 365);
    return QStringLiteral("%1mo").arg(days / 30);
}

// The length is counted in UTF-16 units: 60 pass unchanged, while 61 are cut to 60 plus the
// ellipsis.
QString replyLabel(const QString& content) { return content.size() <= 60 ? content : content.left(60) + QStringLiteral("…"); }

}  // namespace review_figures
