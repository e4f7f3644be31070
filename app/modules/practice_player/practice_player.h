#pragma once
// The practice player of the MCQ bank, opened by route with the practice's argument map
// ("testData", "userexamId", "isPracticeExam", "startIndex", …).
#include <QString>

namespace practice_player {

inline QString practiceRoute() { return QStringLiteral("practicetestExams"); }

}  // namespace practice_player
