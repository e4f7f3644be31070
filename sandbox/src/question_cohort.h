#pragma once
// The cohort of a seeded question. The seeded questions carry no answers of other students, so
// one is derived from the question id: the same question always tells the same story.
#include <QList>
#include <QString>

#include "sandbox/src/sandbox_json.h"

namespace sandbox::question_cohort {

// A stable number below `modulo` from the question id.
int spread(const QString& id, int modulo);
// The cohort's share of each option, in percent, summing to 100: the correct option takes
// 35-84, the first wrong option most of the rest (the usual trap), the others split what is left.
QList<int> cohortShares(const QString& id, int optionCount, int correctIndex);
// The position of the question's "correct_option" letter (0 when it names none).
int correctIndexOf(const Json& question);
// The cohort's average time on the question, in milliseconds (30-89 s), and how many sat it.
int averageMs(const QString& id);
int attempts(const QString& id);
// Writes the cohort into a question row that a solution or review screen reads: each option's
// "percentage" (its share, as text with one decimal) and "cohort_avg_time_ms". The same figures
// as the question's statistics, so the answer card, its option bars and every review agree.
void describeOn(Json& row, const Json& question);

}  // namespace sandbox::question_cohort
