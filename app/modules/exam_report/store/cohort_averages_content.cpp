/*
 * Pairs the student's accuracy with the cohort's average for the topics the cohort data names.
 * `from` indexes the student's report by topic name, then walks the cohort's list and hands each
 * pair to `row`, which does the rounding, the sign and the bar widths. A topic found only in the
 * student's report gets no row.
 */
#include "app/modules/exam_report/store/cohort_averages_content.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace {

double averagesFinite(double v) { return std::isfinite(v) ? v : 0.0; }
qint64 averagesRounded(double v) { return static_cast<qint64>(std::round(v)); }  // halves away from zero
// Cuts off the fraction where the text rounds it: 62.9 gives a bar of 62 beside "63%". The floor
// of 1 keeps a 0 % bar from having no width in the ratio.
int averagesBar(double v) { return static_cast<int>(std::clamp(std::trunc(v), 1.0, 100.0)); }

}  // namespace

CohortAveragesContent::Row CohortAveragesContent::row(const QString& topic, std::optional<double> answered, double cohort) {
    cohort = averagesFinite(cohort);
    Row r;
    r.topic = topic.isEmpty() ? QStringLiteral("Untagged") : topic;
    if (!answered) {
        r.answered = false;
        r.yours = QStringLiteral("—");
        r.cohort = QStringLiteral("%1%").arg(averagesRounded(cohort));
        r.ahead = true;
        r.cohortBar = averagesBar(cohort);
        return r;
    }
    const double yours = averagesFinite(*answered);
    r.yours = QStringLiteral("%1%").arg(averagesRounded(yours));
    r.cohort = QStringLiteral("%1%").arg(averagesRounded(cohort));
    r.ahead = yours >= cohort;
    // Rounded from the exact difference, not from the two shown figures: 62.5 against 60.4 shows
    // "63%" and "60%" but "+2".
    r.delta = (r.ahead ? QStringLiteral("+") : QString()) + QString::number(averagesRounded(yours - cohort));
    r.yourBar = averagesBar(yours);
    r.cohortBar = averagesBar(cohort);
    return r;
}

CohortAveragesContent CohortAveragesContent::from(const ExamReport& report, const std::optional<cohort_insights::CohortInsights>& cohort) {
    CohortAveragesContent c;
    if (!cohort || cohort->cohortTopicAverages.isEmpty()) return c;
    c.hidden = false;
    c.subtitle = QStringLiteral("n=%1 students").arg(cohort->cohortTotalAttempts);
    QHash<QString, std::optional<double>> mine;
    for (const TopicReport& t : report.topicNameReport.value_or(QList<TopicReport>())) {
        const qint64 right = t.correctAnswers.value_or(0), wrong = t.incorrectAnswers.value_or(0);
        // Skipped questions don't enter: 3 right and 1 wrong give 75. A topic name that occurs
        // twice keeps its last entry.
        mine.insert(t.topicName.value_or(QString()), right + wrong < 1 ? std::nullopt : std::optional(right * 100.0 / double(right + wrong)));
    }
    for (const auto& avg : cohort->cohortTopicAverages.mid(0, kMaxTopics))
        c.rows.append(row(avg.topic, mine.value(avg.topic, std::nullopt), avg.avgAccuracyPct));
    return c;
}
