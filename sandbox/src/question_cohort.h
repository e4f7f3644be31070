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

}  // namespace sandbox::question_cohort
