#pragma once
#include <QMetaType>
#include <QString>

#include "app/models/quiz_model.h"

// The quiz of the day: its home opens by route name, with no arguments; the attempt screen takes
// the quiz (with its loaded paper) as "testData", the attempt as "userexamId".
namespace quiz_of_the_day {
inline QString homeRoute() { return QStringLiteral("quizscreen"); }
inline QString attemptRoute() { return QStringLiteral("quizTestExamScreen"); }
// The trap quiz page, {"limit": questions}.
inline QString trapQuizRoute() { return QStringLiteral("trapQuizScreen"); }
}  // namespace quiz_of_the_day

Q_DECLARE_METATYPE(QuizModel)
