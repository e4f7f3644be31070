/*
 * Chooses and orders the questions that review mode reads. apply filters first and then, in
 * shuffled mode, interleaves what is left by topic; topics supplies the names that focused
 * accepts, both using the same trimmed form. Every function works on its arguments and returns new
 * lists, leaving the caller's questions untouched.
 */
#include "app/modules/error_book/store/review_mode_rules.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace review_mode_rules {

namespace {
struct ReviewFilterRow {
    ReviewFilter filter;
    const char* label;
    const char* key;
};
// Looked up by the filter's numeric value, so the rows must follow the enum's order exactly; a
// filter added or moved in one place only would get another's label and key.
const ReviewFilterRow kReviewFilterRows[] = {
    {ReviewFilter::all, "All", "all"},         {ReviewFilter::wrongOnly, "Wrong only", "wrong_only"}, {ReviewFilter::guessed, "Guessed", "guessed"},
    {ReviewFilter::bookmarked, "Bookmarked", "bookmarked"}, {ReviewFilter::slow, "Slow", "slow"}, {ReviewFilter::changed, "Changed", "changed"},
    {ReviewFilter::correct, "Correct only", "correct"},
};

// The student's time over the cohort's: 8000 ms against 40000 ms is 0.2, which counts as guessed
// if the answer was right. Empty when no ratio can be formed, and then neither guessed nor slow
// matches.
std::optional<double> reviewTimeRatio(const SolutionQuestion& q) {
    if (!q.timeSpentMs || !q.cohortAvgTimeMs || *q.cohortAvgTimeMs <= 0) return std::nullopt;
    return double(*q.timeSpentMs) / double(*q.cohortAvgTimeMs);
}

QString reviewTopicOf(const SolutionQuestion& q) { return q.topicName.value_or(QString()).trimmed(); }
}  // namespace

QString label(ReviewFilter f) { return QString::fromLatin1(kReviewFilterRows[int(f)].label); }
QString serverKey(ReviewFilter f) { return QString::fromLatin1(kReviewFilterRows[int(f)].key); }
QString modeKey(ReviewMode m) { return m == ReviewMode::shuffled ? QStringLiteral("shuffled") : QStringLiteral("sequential"); }

const QList<ReviewFilter>& filters() {
    static const QList<ReviewFilter> all{ReviewFilter::all,  ReviewFilter::wrongOnly, ReviewFilter::guessed, ReviewFilter::bookmarked,
                                         ReviewFilter::slow, ReviewFilter::changed,   ReviewFilter::correct};
    return all;
}

bool matches(const SolutionQuestion& q, ReviewFilter f) {
    switch (f) {
    case ReviewFilter::all: return true;
    case ReviewFilter::wrongOnly: return q.status == AttemptStatus::incorrect;
    case ReviewFilter::guessed: {
        const std::optional<double> r = reviewTimeRatio(q);
        return q.status == AttemptStatus::correct && r && *r < 0.4;
    }
    case ReviewFilter::bookmarked: return q.isBookmarked;
    case ReviewFilter::slow: {
        const std::optional<double> r = reviewTimeRatio(q);
        return r && *r > 2.0;
    }
    case ReviewFilter::changed: return false;
    case ReviewFilter::correct: return q.status == AttemptStatus::correct;
    }
    return false;
}

// Nothing here is random: the same input always gives the same order. Questions A1 A2 A3 B1 C1
// come out as A1 B1 C1 A2 A3, each topic keeping its own sequence.
QList<SolutionQuestion> smartShuffle(const QList<SolutionQuestion>& questions) {
    QStringList order;
    QHash<QString, QList<SolutionQuestion>> groups;
    for (const SolutionQuestion& q : questions) {
        // Questions without a topic share one group and take their turn like any other topic.
        const QString key = q.topicName.value_or(QStringLiteral("__no_topic__"));
        if (!groups.contains(key)) order << key;
        groups[key].append(q);
    }
    QList<SolutionQuestion> out;
    // Pass n takes the question at index n of each group that is long enough. Every pass adds at
    // least one until all are placed, so the loop ends.
    for (int pass = 0; out.size() < questions.size(); ++pass)
        for (const QString& key : order)
            if (pass < groups.value(key).size()) out.append(groups.value(key).at(pass));
    return out;
}

QList<SolutionQuestion> apply(const QList<SolutionQuestion>& questions, ReviewFilter filter, ReviewMode mode) {
    QList<SolutionQuestion> kept;
    for (const SolutionQuestion& q : questions)
        if (matches(q, filter)) kept.append(q);
    // Interleaving runs on the kept questions only, so topics the filter removed take no turn;
    // below two there is nothing to reorder.
    return mode == ReviewMode::shuffled && kept.size() >= 2 ? smartShuffle(kept) : kept;
}

QList<SolutionQuestion> focused(const QList<SolutionQuestion>& questions, const QString& topic) {
    // The topic is compared as given, so pass it already trimmed, as topics returns it.
    if (topic.isEmpty()) return questions;
    QList<SolutionQuestion> out;
    for (const SolutionQuestion& q : questions)
        if (reviewTopicOf(q) == topic) out.append(q);
    return out;
}

QStringList topics(const QList<SolutionQuestion>& questions) {
    QSet<QString> seen;
    QStringList out;
    for (const SolutionQuestion& q : questions)
        if (const QString t = reviewTopicOf(q); !t.isEmpty() && !seen.contains(t)) {
            seen.insert(t);
            out << t;
        }
    // Plain QString order compares character codes, so capitals come before lower-case letters.
    std::sort(out.begin(), out.end());
    return out;
}

int indexFor(double fraction, int n) {
    if (n <= 0) return 0;
    const double f = std::clamp(fraction, 0.0, 1.0);
    // Scales over n - 1 so that 0 is the first question and 1 the last: with n = 5, a fraction of
    // 0.6 gives 2.4, rounded to index 2.
    return std::clamp(int(std::lround(f * (n - 1))), 0, n);
}

}  // namespace review_mode_rules
