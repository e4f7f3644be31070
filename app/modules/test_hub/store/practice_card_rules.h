#pragma once
#include <QDateTime>
#include <QString>
#include <optional>

#include "app/services/practice/practice_state.h"

// The practice card's wording of times and figures, as plain functions of their inputs.
namespace practice_card_rules {

// 59 → "59s", 60 → "1 min", 3600 → "1h", 3660 → "1h 1m".
QString formatMinutes(int seconds);
// After "Last practiced ": "just now", "5 min ago", "1 hour ago", "3 days ago", or the date from a week on.
QString timeAgo(const QDateTime& then, const QDateTime& now);
// The folded line's short form: "just now", "5m ago", "2h ago", "10d ago".
QString shortTimeAgo(const QDateTime& then, const QDateTime& now);
// "4 Mar 2026".
QString dateLabel(const QDateTime& time);
// Whole days since completion when 7 or more; nothing otherwise.
std::optional<int> daysSinceCompletion(const std::optional<QDateTime>& completedAt, const QDateTime& now);

// The restart dialog: whether it advises drilling the wrong answers instead, and its minutes.
struct RestartAdvice {
    bool drillFirst = false;
    int drillMinutes = 0;    // wrong × s / 60
    int restartMinutes = 0;  // total × s / 60
};
RestartAdvice restartAdvice(const PracticeSessionStats& stats);

// The folded accuracy chip's tone: "danger" below 50, "warning" below 75, else "success".
QString accuracyChipTone(int accuracy);

}  // namespace practice_card_rules
