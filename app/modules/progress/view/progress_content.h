#pragma once
// The dashboard cards' texts and choices as pure functions of the records, so they can be
// checked without building a widget.
#include <QDateTime>
#include <QString>

#include "app/services/progress/progress_records.h"

namespace progress_content {

// "Strong", "Building", "Picking up", "Early days", "Just started" for a readiness percent.
QString readinessLabel(int percent);
// Readiness fraction → whole percent, halves away from zero.
int readinessPercent(double readiness);
// "N%" for N ≥ 1, else "—".
QString subScoreValue(int value);
// The hero's peer pill: the text, and whether it is the accent form (a cohort of 10 or more).
struct PeerChip {
    QString text;
    bool accent = false;
};
PeerChip peerChip(const progress_records::PeerSnapshot& peers);
// "Jun 2" for an ISO date or date-time; other text unchanged.
QString prettyDate(const QString& iso);
// "mcq_notes_video" → "MCQ + Notes + Video".
QString formatCombo(const QString& key);
// "just now", "5m ago", "3h ago", "2d ago" from `at` to `now`.
QString relativeAge(const QDateTime& at, const QDateTime& now);
// The Material icon of a step or next-week item kind.
QString kindIcon(const QString& kind);

// The activity and content cards.
// "+25%", "-12%", "flat".
QString deltaText(int delta);
// questionsAnswered + 10 × mocksTaken + 2 × videosWatched.
int dayScore(const progress_records::DailyActivityPoint& day);
// A day's bar: score ÷ max × 66 + 4, clamped to 4 … 70 (max at least 1).
double barHeight(int score, int maxScore);
// "M", "T", "W", "T", "F", "S", "S" from an ISO date; "·" when it does not parse.
QString weekdayInitial(const QString& date);
// The chart's footer: "Streak: build one back today", "Streak: 1 day", "Streak: 4 days"; the
// summary's streak when it is 1 or more, else `fallback`.
QString streakLine(int summaryStreak, int fallback);
// "helping", "hurting" or "neutral" from the correlation's r and delta.
QString sentiment(const progress_records::CorrelationOverall& overall);
// "+9 pts", "±0 pts", "-4 pts".
QString deltaPoints(int delta);
// "Trending up", "Stable", "Trending down" and the slope text "(+1.2 pts/attempt)" (empty for 0).
QString directionText(progress_records::TrajectoryDirection direction);
QString slopeText(double slope);
// The topic-mastery status label.
QString statusLabel(progress_records::TopicStatus status);
// A topic row's right text: "40 Qs" before any attempt, else "72% · 35%".
QString topicFigures(const progress_records::TopicMasteryRow& row);

}  // namespace progress_content
