/*
 * Picks at most one coaching line by testing conditions from top to bottom, so the order is the
 * priority: streak lines beat timeout and miss lines, and pace remarks come last.
 */
#include "app/modules/challenges/store/challenge_micro_coach.h"

#include <cmath>

std::optional<QString> ChallengeMicroCoach::message(qint64 bestStreak, qint64 missRun, bool, bool lastTimedOut, qint64 streak,
                                                    qint64 answerCount, double averageSeconds) {
    const qint64 rounded = qint64(std::round(averageSeconds));
    // With a best of 9, a streak of 10 takes this line; the 10-streak text below needs an earlier
    // best of 10 or more.
    if (streak == bestStreak + 1 && streak > 5) return QStringLiteral("🏆 NEW PERSONAL BEST STREAK!");
    if (streak == 3) return QStringLiteral("🔥 On fire! Keep this pace.");
    if (streak == 5) return QStringLiteral("🎯 5 in a row. You're in the zone.");
    if (streak == 10) return QStringLiteral("💎 10 streak! Best is %1. Break it.").arg(bestStreak);
    if (streak > 10 && streak % 5 == 0) return QStringLiteral("🔥 %1 streak!").arg(streak);
    if (lastTimedOut) return QStringLiteral("⏱ Tip: if unsure after 15s, go with first instinct.");
    if (missRun == 2) return QStringLiteral("🧘 Slow down. Read the stem carefully.");
    if (missRun == 3) return QStringLiteral("💪 Reset. Next one is yours.");
    // Pace is judged once, at the tenth answer, on the unrounded average.
    if (answerCount == 10 && averageSeconds > 25) return QStringLiteral("⚡ Averaging %1s/Q. Target: under 20s.").arg(rounded);
    if (answerCount == 10 && averageSeconds < 10) return QStringLiteral("🏎 %1s/Q — make sure you're reading fully.").arg(rounded);
    return std::nullopt;
}
