/*
 * Supplies the labels, the row order and the bar heights of the hub's AI cards as plain functions
 * of the reply data, with no state between calls.
 */
#include "app/modules/custom_module_hub/store/insight_card_texts.h"

#include <algorithm>
#include <cmath>

namespace insight_card_texts {

// "continue" has no branch of its own and shares the last line with unknown keys. opensPlayScreen
// does tell them apart, so a new action that opens the play screen has to be added in both
// functions.
NextAction nextAction(const QString& key) {
    if (key == QLatin1String("attempt_first")) return {QStringLiteral("Attempt first"), QStringLiteral("play_arrow")};
    if (key == QLatin1String("review_wrong")) return {QStringLiteral("Review wrong answers"), QStringLiteral("error_outline")};
    if (key == QLatin1String("create_followup")) return {QStringLiteral("Build follow-up"), QStringLiteral("auto_awesome")};
    return {QStringLiteral("Continue practising"), QStringLiteral("trending_up")};
}

bool opensPlayScreen(const QString& key) {
    return key == QLatin1String("attempt_first") || key == QLatin1String("continue") || key == QLatin1String("review_wrong") ||
           key == QLatin1String("create_followup");
}

QString improvementLine(const RegeneratePreview& p) {
    // The offer's own improvement figure decides; it is not worked out again from the two
    // accuracies.
    if (p.improvement == 0) return {};
    return QStringLiteral("%1% \u2192 %2% across %3 attempt%4").arg(p.firstAccuracy).arg(p.latestAccuracy).arg(p.attemptCount).arg(p.attemptCount == 1 ? "" : "s");
}

QList<TopicBreakdown> weakestFirst(QList<TopicBreakdown> rows) {
    // The sort is stable, so topics of equal accuracy keep the order they came in.
    std::stable_sort(rows.begin(), rows.end(), [](const TopicBreakdown& a, const TopicBreakdown& b) { return a.accuracy < b.accuracy; });
    return rows;
}

QList<int> trajectoryHeights(const QList<ScorePoint>& points) {
    qint64 best = 0;
    for (const ScorePoint& p : points) best = std::max(best, p.accuracy);
    QList<int> out;
    // Scores 40 and 80 give heights 30 and 60. A negative score is drawn as 0, and the test on
    // best also prevents a division by zero.
    for (const ScorePoint& p : points) out << (best <= 0 ? 30 : int(std::lround(double(std::max<qint64>(0, p.accuracy)) / double(best) * 60.0)));
    return out;
}

QString weakSpotsLine(int count) { return QStringLiteral("%1 %2 with wrong answers").arg(count).arg(count == 1 ? "topic" : "topics"); }

}  // namespace insight_card_texts
