/*
 * Turns an exam report into ready-to-show rows, texts and colours and keeps no state of its own.
 * TopicInsightsContent::from is the entry: it orders and caps the topics, has topicRow build each
 * row, and fills strengths and weaknesses through spotlightRow in the order the report lists them.
 * topicRow takes its colour from accuracyColor unless nothing of the topic was answered.
 */
#include "app/modules/exam_report/store/topic_insights_content.h"

#include <algorithm>
#include <cmath>

namespace {

QString nameOf(const std::optional<QString>& name) { return name.value_or(QStringLiteral("Untagged")); }

// The percentage is the report's own text, not worked out from the counts, and skipped answers
// stay out of the total: 7 right and 3 wrong with "70.00" give "7/10 · 70.00%".
TopicInsightsContent::SpotlightRow spotlightRow(const AccuracyReport& r) {
    const qint64 correct = r.correctAnswers.value_or(0);
    const qint64 wrong = r.incorrectAnswers.value_or(0);
    return {nameOf(r.topicName),
            QStringLiteral("%1/%2 · %3%").arg(correct).arg(correct + wrong).arg(r.accuracyPercentage.value_or(QStringLiteral("0")))};
}

}  // namespace

QColor TopicInsightsContent::accuracyColor(double accuracy) {
    if (accuracy >= 70) return QColor::fromRgba(0xFF4CAF50);
    if (accuracy >= 50) return QColor::fromRgba(0xFFFF9800);
    return QColor::fromRgba(0xFFF44336);
}

TopicInsightsContent::TopicRow TopicInsightsContent::topicRow(const TopicReport& t) {
    TopicRow row;
    row.name = nameOf(t.topicName);
    row.correct = t.correctAnswers.value_or(0);
    row.wrong = t.incorrectAnswers.value_or(0);
    row.skipped = t.skippedAnswers.value_or(0);
    const qint64 attempted = row.correct + row.wrong;
    // The count beside the accuracy has the accuracy's base, the questions answered, so "1/1 ·
    // 100%" and never "1/3 · 100%"; the bar and the counts under it show the topic's skips.
    const double accuracy = attempted >= 1 ? row.correct * 100.0 / static_cast<double>(attempted) : 0.0;
    row.score = QStringLiteral("%1/%2").arg(row.correct).arg(attempted);
    // A topic with nothing answered has no accuracy to judge: a dash in grey, not a red 0 %.
    row.accuracy = attempted < 1 ? QStringLiteral("—") : QStringLiteral("%1%").arg(std::isfinite(accuracy) ? std::lround(accuracy) : 0);
    // Colour and drill flag go by the unrounded accuracy: 16 right of 23 is 69.57, which reads
    // "70%" but is orange and gets a drill.
    row.color = attempted < 1 ? QColor::fromRgba(kUnanswered) : accuracyColor(accuracy);
    row.counts = QStringLiteral("✓ %1 · ✗ %2 · — %3").arg(row.correct).arg(row.wrong).arg(row.skipped);
    // Without the second test an unanswered topic, whose accuracy is set to 0, would ask for a
    // drill.
    row.needsDrill = accuracy < 70 && attempted > 0;
    if (row.needsDrill)
        row.drillMessage = QStringLiteral("Drill ") + (t.topicName ? *t.topicName : QStringLiteral("topic")) + QStringLiteral(" — wiring in Wave cw");
    return row;
}

TopicInsightsContent TopicInsightsContent::from(const ExamReport& r) {
    TopicInsightsContent c;
    QList<TopicReport> topics = r.topicNameReport.value_or(QList<TopicReport>());
    // Largest topics first; topics of equal size keep the server's order.
    std::stable_sort(topics.begin(), topics.end(), [](const TopicReport& a, const TopicReport& b) {
        return a.totalQuestions.value_or(0) > b.totalQuestions.value_or(0);
    });
    for (qsizetype i = 0; i < topics.size() && i < kMaxTopics; ++i) c.topics.append(topicRow(topics[i]));
    // Counts the whole list, not the rows kept: 15 topics give 12 rows and "15 topic(s) covered".
    if (!topics.isEmpty()) c.topicsSubtitle = QStringLiteral("%1 topic(s) covered").arg(topics.size());

    const QList<AccuracyReport> strong = r.topThreeCorrect.value_or(QList<AccuracyReport>());
    for (qsizetype i = 0; i < strong.size() && i < 3; ++i) c.strengths.append(spotlightRow(strong[i]));

    const QList<AccuracyReport> weak = r.lastThreeIncorrect.value_or(QList<AccuracyReport>());
    qint64 wrongTotal = 0;
    // The sum runs over the full list, even past the three rows shown.
    for (const AccuracyReport& w : weak) wrongTotal += w.incorrectAnswers.value_or(0);
    for (qsizetype i = 0; i < weak.size() && i < 3; ++i) c.weaknesses.append(spotlightRow(weak[i]));
    if (!weak.isEmpty()) {
        // Each wrong answer counts for 5 marks, so topics with 4 and 6 wrong give 10 and "+50".
        c.weaknessSubtitle = QStringLiteral("%1 wrong here → up to +%2 marks").arg(wrongTotal).arg(wrongTotal * 5);
        c.weaknessTip = QStringLiteral("Drill %1 before the next mock — fastest mark gain.")
                            .arg(weak.first().topicName.value_or(QStringLiteral("the weakest")));
    }
    return c;
}
