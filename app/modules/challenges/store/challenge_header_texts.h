#pragma once
#include <QString>

// The figures the mode headers show, as text.
namespace challenge_header_texts {
// Minutes (0…99, no leading zero) ":" seconds (two digits): 4:05.
QString clock(qint64 secondsLeft);
// "2 correct · 67% acc" (0% while nothing is answered).
QString sprintAccuracy(qint64 correct, qint64 answered);
// "Full lives", "2 lives left", "1 life left".
QString livesLine(qint64 lives);
// "Tied", "Ahead by 2", "Behind by 1".
QString versusStanding(qint64 difference);
// The rapid-fire ring's fill: seconds left over the question's seconds, 0…1 (0 below 1 s).
double ringFraction(qint64 secondsLeft, qint64 secondsPerQuestion);
}  // namespace challenge_header_texts
