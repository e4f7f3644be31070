#pragma once
#include <QDateTime>
#include <QString>
#include <optional>

#include "app/services/practice/practice_insights.h"
#include "app/services/practice/practice_state.h"

// The practice card's wording of times and figures, as plain functions of their inputs.
namespace practice_card_rules {

// 59 → "59s", 60 → "1 min", 3600 → "1h", 3660 → "1h 1m".
QString formatMinutes(int seconds);
// After "Last practiced ": "just now", "5 min ago", "1 hour ago", "3 days ago", or the date from a week on.
QString timeAgo(const QDateTime& then, const QDateTime& now);
// The folded line's short form: "just now", "5m ago", "2h ago", "10d ago".
QString shortTimeAgo(const QDateTime& then, const QDateTime& now);
// The pool's "Last: … mode · " time: a moment the server sends (ISO 8601) read as `timeAgo`
// reads it, any other text as it came.
QString lastActivityTime(const QString& received, const QDateTime& now);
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
// A related module's tone: "muted" while the student has not practised it (no accuracy), else
// as the accuracy chip.
QString relatedModuleTone(std::optional<int> accuracy);

// ---- insight blocks ------------------------------------------------------------------------
// A block's wording and its tone ("accent", "success", "warning", "danger", "muted").
struct Insight {
    QString tone;
    QString title;
    QString text;
    bool offersTimedTest = false;
    QString icon;  // the block's glyph (an icon-font name)
};
// Practice against timed-test accuracy, by the server's signal.
Insight testGapInsight(const practice_insights::TestGap& gap);
// "1 test", "2 tests".
QString testCountLabel(int count);
// The speed strip: headline as title, the line under it as text.
Insight timePatternInsight(const practice_insights::TimePattern& pattern);
// A difficulty bucket's tone and right-hand text ("— (12)", "64% · 7/11").
QString bucketTone(const practice_insights::DifficultyBucket& bucket);
QString bucketText(const practice_insights::DifficultyBucket& bucket);
// The prediction's tone by readiness, score ("380.5–412") and rank ("Rank 1200–1500") labels.
QString predictionTone(const practice_insights::ExamPrediction& prediction);
QString scoreLabel(const practice_insights::ExamPrediction& prediction);
QString rankLabel(const practice_insights::ExamPrediction& prediction);
// 412 for 412.0, 412.5 with one decimal.
QString formatNumber(double value);
// Estimated retention a number of days after completion (7 or more).
int retentionEstimate(int days);

}  // namespace practice_card_rules
