/*
 * Builds a question-by-question review from an attempt's records. Records are first counted by
 * outcome over the whole attempt, then filtered, then sorted, and only the remaining ones become
 * display rows, so a change of filter leaves the totals alone. The counts, the row texts and the
 * wrong and skipped filters share one classification of a record, which keeps them in agreement.
 * Nothing is kept between calls: a new filter, sort or set of unfolded rows needs a fresh build.
 */
#include "app/modules/exam_report/store/questions_review_content.h"

#include <algorithm>
#include <cmath>

#include "app/modules/exam_report/store/time_behaviour_content.h"

using cohort_insights::CohortInsights;
using cohort_insights::TrapRow;

namespace {

const QColor kReviewGreen = QColor::fromRgba(0xFF4CAF50);
const QColor kReviewRed = QColor::fromRgba(0xFFF44336);
const QColor kReviewOrange = QColor::fromRgba(0xFFFF9800);

// The correct filter can read the flag directly because outcomeOf tests that flag first, so the
// two agree. An unknown filter string lets every record through, just as kFilterAll does.
bool reviewPasses(const TimeAnalytics& t, const QString& filter) {
    if (filter == QuestionsReviewContent::kFilterCorrect) return t.correct.value_or(false);
    if (filter == QuestionsReviewContent::kFilterWrong) return QuestionsReviewContent::outcomeOf(t) == QuestionsReviewContent::Outcome::wrong;
    if (filter == QuestionsReviewContent::kFilterSkipped)
        return QuestionsReviewContent::outcomeOf(t) == QuestionsReviewContent::Outcome::skipped;
    return true;
}

// An unknown sort string falls through to question number order. Records without a number count as
// 0 there and so come ahead of question 1.
void reviewSort(QList<TimeAnalytics>& list, const QString& sort) {
    // Stable, so equal keys keep the paper's order.
    if (sort == QuestionsReviewContent::kSortTime) {
        // Longest time first. The comparison must stay a strict >: with >= two equal times would
        // each come before the other, which std::stable_sort does not allow.
        std::stable_sort(list.begin(), list.end(), [](const TimeAnalytics& a, const TimeAnalytics& b) {
            return TimeBehaviourContent::hmsToSeconds(a.timePerQuestion) > TimeBehaviourContent::hmsToSeconds(b.timePerQuestion);
        });
    } else if (sort == QuestionsReviewContent::kSortTopic) {
        // Untagged questions compare as an empty name and lead the list. QString's < compares
        // character codes, so "Zoology" comes before "anatomy".
        std::stable_sort(list.begin(), list.end(), [](const TimeAnalytics& a, const TimeAnalytics& b) {
            return a.topicName.value_or(QString()) < b.topicName.value_or(QString());
        });
    } else {
        std::stable_sort(list.begin(), list.end(),
                         [](const TimeAnalytics& a, const TimeAnalytics& b) { return a.questionNumber.value_or(0) < b.questionNumber.value_or(0); });
    }
}

// Each badge has its own condition: with yourPickedTrap false, a 55% share and 0 attempts, only
// the green share badge is left.
QList<QuestionsReviewContent::Badge> reviewBadges(const TrapRow& trap) {
    QList<QuestionsReviewContent::Badge> badges;
    if (trap.yourPickedTrap) badges.append({QStringLiteral("🚨 Trap ") + trap.topTrapOption, kReviewRed});
    const QString right = QuestionsReviewContent::rightShareText(trap);
    if (!right.isEmpty()) badges.append({right, kReviewGreen});
    if (trap.totalAttempts > 0) badges.append({QStringLiteral("n=%1").arg(trap.totalAttempts), QColor()});
    return badges;
}

QuestionsReviewContent::Row reviewRow(const TimeAnalytics& t, const std::optional<CohortInsights>& cohort,
                                   const QMap<QString, QString>& notes, const QSet<qint64>& expanded) {
    QuestionsReviewContent::Row row;
    row.label = t.questionNumber ? QStringLiteral("Q%1").arg(*t.questionNumber) : QStringLiteral("Q?");
    const QString topic = t.topicName.value_or(QString());
    row.topic = topic.isEmpty() ? QStringLiteral("Untagged") : topic;
    const qint64 seconds = TimeBehaviourContent::hmsToSeconds(t.timePerQuestion);
    row.time = seconds > 0 ? TimeBehaviourContent::formatSeconds(seconds) : QString();
    row.outcome = QuestionsReviewContent::outcomeOf(t);
    switch (row.outcome) {
    case QuestionsReviewContent::Outcome::correct: row.outcomeText = QStringLiteral("Correct"), row.outcomeColor = kReviewGreen; break;
    case QuestionsReviewContent::Outcome::skipped: row.outcomeText = QStringLiteral("Skipped"), row.outcomeColor = kReviewOrange; break;
    case QuestionsReviewContent::Outcome::wrong: row.outcomeText = QStringLiteral("Wrong"), row.outcomeColor = kReviewRed; break;
    case QuestionsReviewContent::Outcome::none: row.outcomeText = QStringLiteral("No result"); break;
    }
    row.expandKey = t.questionNumber.value_or(-1);
    row.text = t.questionText.value_or(QString()).trimmed();
    row.expandable = !row.text.isEmpty();
    // A key still in the set does not open a row whose text is blank.
    row.expanded = row.expandable && expanded.contains(row.expandKey);
    row.displayId = t.mcqDisplayId.value_or(QString());
    // The lookup goes by the record's own number, because filtering and sorting have already
    // changed its position.
    if (const TrapRow* trap = QuestionsReviewContent::trapRowFor(cohort, t.questionNumber)) {
        // A question answered right gets no badges but keeps its actions and note.
        if (row.outcome != QuestionsReviewContent::Outcome::correct) row.badges = reviewBadges(*trap);
        row.hasActions = true;
        row.questionId = trap->questionId;
        row.note = notes.value(trap->questionId);
    }
    return row;
}

}  // namespace

// The order of the tests settles records with several flags: correct beats skipped, and skipped
// beats incorrect. Unset flags read as false.
QuestionsReviewContent::Outcome QuestionsReviewContent::outcomeOf(const TimeAnalytics& t) {
    if (t.correct.value_or(false)) return Outcome::correct;
    if (t.skipped.value_or(false)) return Outcome::skipped;
    if (t.incorrect.value_or(false)) return Outcome::wrong;
    return Outcome::none;
}

// Question 7 reads index 6. The pointer leads into the caller's cohort, so it holds only while
// that object lives and its list is unchanged.
const TrapRow* QuestionsReviewContent::trapRowFor(const std::optional<CohortInsights>& cohort, std::optional<qint64> number) {
    if (!cohort || !number || *number < 1 || *number > cohort->trapDistribution.size()) return nullptr;
    return &cohort->trapDistribution.at(*number - 1);
}

// With 30% on the top trap and 15% on the other wrong options, a correctPct of 55 gives 55%, while
// the fallback would give 70%.
QString QuestionsReviewContent::rightShareText(const TrapRow& trap) {
    // The trap's share leaves out whoever chose the other wrong options: the key's own share,
    // when the row carries it, is the figure that is right.
    const double right = trap.correctPct.value_or(100.0 - trap.topTrapPct);
    // Must come before the cast, since converting NaN or infinity to an integer is undefined
    // behaviour.
    if (!std::isfinite(right)) return QString();
    return QStringLiteral("%1% got it right").arg(static_cast<qint64>(std::round(right)));
}

QuestionsReviewContent QuestionsReviewContent::from(const ExamReport& report, const QString& filter, const QString& sort,
                                                    const std::optional<CohortInsights>& cohort, const QMap<QString, QString>& notes,
                                                    const QSet<qint64>& expanded) {
    QuestionsReviewContent c;
    const QList<TimeAnalytics> all = report.timeAnalytics.value_or(QList<TimeAnalytics>());
    c.empty = all.isEmpty();
    if (c.empty) return c;
    c.total = all.size();
    c.subtitle = QStringLiteral("%1 questions").arg(c.total);
    QList<TimeAnalytics> shown;
    for (const TimeAnalytics& t : all) {
        // Runs ahead of the filter. With 25 correct, 8 wrong, 5 skipped and 2 without a result,
        // total is 40 while the three counts add up to 38.
        switch (outcomeOf(t)) {
        case Outcome::correct: ++c.correct; break;
        case Outcome::wrong: ++c.wrong; break;
        case Outcome::skipped: ++c.skipped; break;
        case Outcome::none: break;
        }
        if (reviewPasses(t, filter)) shown.append(t);
    }
    reviewSort(shown, sort);
    for (const TimeAnalytics& t : shown) c.rows.append(reviewRow(t, cohort, notes, expanded));
    return c;
}
