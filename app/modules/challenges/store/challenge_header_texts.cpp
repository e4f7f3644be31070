/*
 * Turns the run's raw counts and seconds into header texts and a ring fraction, holding odd clock
 * values within the displayable range.
 */
#include "app/modules/challenges/store/challenge_header_texts.h"

#include <algorithm>
#include <cmath>

// 245 s gives 4:05. A count below zero shows 0:00, since both parts are clamped, and 6000 s shows
// 99:00.
QString challenge_header_texts::clock(qint64 secondsLeft) {
    const qint64 minutes = std::clamp<qint64>(secondsLeft / 60, 0, 99);
    const qint64 seconds = std::clamp<qint64>(secondsLeft % 60, 0, 59);
    return QStringLiteral("%1:%2").arg(minutes).arg(seconds, 2, 10, QLatin1Char('0'));
}

QString challenge_header_texts::sprintAccuracy(qint64 correct, qint64 answered) {
    // The test on answered avoids a division by zero; 2 of 3 is 66.7 and rounds to 67.
    const qint64 acc = answered > 0 ? qint64(std::round(double(correct) / double(answered) * 100.0)) : 0;
    return QStringLiteral("%1 correct · %2% acc").arg(correct).arg(acc);
}

QString challenge_header_texts::livesLine(qint64 lives) {
    if (lives == 3) return QStringLiteral("Full lives");
    if (lives == 2) return QStringLiteral("2 lives left");
    return QStringLiteral("1 life left");
}

QString challenge_header_texts::versusStanding(qint64 difference) {
    if (difference == 0) return QStringLiteral("Tied");
    if (difference > 0) return QStringLiteral("Ahead by %1").arg(difference);
    return QStringLiteral("Behind by %1").arg(-difference);
}

// 15 s left of 30 gives 0.5.
double challenge_header_texts::ringFraction(qint64 secondsLeft, qint64 secondsPerQuestion) {
    if (secondsPerQuestion < 1) return 0;
    return std::clamp(double(secondsLeft) / double(secondsPerQuestion), 0.0, 1.0);
}
