#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "app/modules/solutions/solutions.h"

// The filters of review mode, in the order of its chips.
enum class ReviewFilter { all, wrongOnly, guessed, bookmarked, slow, changed, correct };
// Reading in the attempt's order, or interleaved by topic.
enum class ReviewMode { sequential, shuffled };

// The rules of review mode over one attempt's questions, without widgets.
namespace review_mode_rules {
QString label(ReviewFilter filter);
QString serverKey(ReviewFilter filter);
QString modeKey(ReviewMode mode);
const QList<ReviewFilter>& filters();
// Guessed: right in under 0.4 of the cohort's time; slow: over twice its time; both need both
// times and a cohort time above 0.
bool matches(const SolutionQuestion& question, ReviewFilter filter);
// Takes the first remaining question of every topic in turn (topics in order of first
// appearance), so no two questions of one topic sit together while others remain.
QList<SolutionQuestion> smartShuffle(const QList<SolutionQuestion>& questions);
QList<SolutionQuestion> apply(const QList<SolutionQuestion>& questions, ReviewFilter filter, ReviewMode mode);
// The questions of one trimmed topic; every question without a focus.
QList<SolutionQuestion> focused(const QList<SolutionQuestion>& questions, const QString& topic);
QStringList topics(const QList<SolutionQuestion>& questions);
// The reading index for a scroll fraction over n questions.
int indexFor(double fraction, int n);
}  // namespace review_mode_rules
