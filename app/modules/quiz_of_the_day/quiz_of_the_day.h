#pragma once
#include <QMetaType>
#include <QString>

#include "app/modules/quiz_of_the_day/store/quiz_metatypes.h"

// The quiz of the day: its home opens by route name, with no arguments; the attempt screen takes
// the quiz (with its loaded paper) as "testData", the attempt as "userexamId".
namespace quiz_of_the_day {
inline QString homeRoute() { return QStringLiteral("quizscreen"); }
inline QString attemptRoute() { return QStringLiteral("quizTestExamScreen"); }
// The result of a submitted attempt: {"report", "title", "userexamId", "examId"}.
inline QString resultRoute() { return QStringLiteral("quizsolutionscreen"); }
// The solutions of a submitted attempt: {"solutionReport" (the rows), "filterVal", "userExamId"}.
inline QString solutionReportRoute() { return QStringLiteral("quizsolutionreportscreen"); }
// The trap quiz page, {"limit": questions}.
inline QString trapQuizRoute() { return QStringLiteral("trapQuizScreen"); }
}  // namespace quiz_of_the_day

