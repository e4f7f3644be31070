#pragma once
#include <QString>
#include <optional>

// One line of coaching after an answer, or none. `bestStreak` is the run's best streak before
// this answer, so the "new best" line can ever apply.
class ChallengeMicroCoach {
public:
    static std::optional<QString> message(qint64 bestStreak, qint64 missRun, bool lastCorrect, bool lastTimedOut, qint64 streak,
                                          qint64 answerCount, double averageSeconds);
};
