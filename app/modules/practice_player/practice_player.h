#pragma once
// The practice player of the MCQ bank and its solution walk-through, opened by route with the
// practice's argument map ("testData", "userexamId", "isPracticeExam", "startIndex", …).
#include <QString>

namespace practice_player {

inline QString practiceRoute() { return QStringLiteral("practicetestExams"); }
// The walk through a practice attempt's solutions ("testData", "userexamId", "queNo", "isCorrect",
// "id", "type", "isPracticeExam").
inline QString practiceSolutionRoute() { return QStringLiteral("practiceSolutionTestExams"); }

}  // namespace practice_player
