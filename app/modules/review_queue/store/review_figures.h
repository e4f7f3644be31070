#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "app/models/topic_strength.h"

// The figures and words the review screens derive from server values, kept apart from the
// widgets so they can be checked on their own.
namespace review_figures {

// The named colours the review screens use (the view maps each to its shade).
// red is red 400, orange and blue the 500 shades most figures use; brightRed (red 500) marks a
// tough question, lightOrange and lightBlue (the 400 shades) the "Hard" grade and the confidence
// bands; the darker greenDeep, orangeDeep (600) and orangeDark (700) mark the summary's grades
// and calibration. The daily review's four (amber, red, blue, green) are its own fixed colours,
// the same in both themes.
enum class Tone {
    red, orange, green, blue, indigo, purple, teal, grey, darkRed, deepOrange,
    brightRed, lightOrange, lightBlue, greenDeep, orangeDeep, orangeDark,
    dailyAmber, dailyRed, dailyBlue, dailyGreen
};

// The queue's progress bar: 1 − min(1, max(0, n ÷ (|T − n| + n))) for n items left of T reviews.
double queueProgress(int itemsLeft, qint64 totalReviews);
// Green for a difficulty that says "easy", red for "tough" or "hard", else orange (in that order).
Tone difficultyTone(const QString& difficulty);

// The confidence bands of the rater: the label bands and the colour bands differ.
QString confidenceLabel(int percent);
Tone confidenceTone(int percent);

// "45s", "1m 15s", "60m 0s": whole seconds, halves rounded away from zero.
QString formatDuration(qint64 ms);

// The end-of-practice grade from correct ÷ (correct + incorrect) × 100.
struct Grade {
    QString letter;
    QString word;
    double accuracy = 0;
    Tone tone = Tone::red;
};
Grade gradeFor(int correct, int incorrect);
// "75.0% accuracy · 4 of 6 attempted".
QString accuracyLine(int correct, int incorrect, int skipped);

// The summary's topic rows: all of them by accuracy, lowest first, when fewer than 7; else the
// 3 lowest, a spacer (topic "__spacer__") and the 3 highest, highest first.
QList<TopicStrength> topRecent(QList<TopicStrength> topics);
// The summary's calibration line from the Brier score and the number of ratings.
struct CalibrationLine {
    QString text;
    std::optional<Tone> tone;  // none: muted
};
CalibrationLine calibrationLine(std::optional<double> brier, qint64 ratings);

// "Brier score: 0.123 (lower = better)".
QString brierText(double score);
// Green from 75 %, orange from 50 %, else red (the unrounded value decides).
Tone topicTone(double accuracyPct);

// Whole days from `now` to `exam`, rounded toward zero (negative once passed).
qint64 daysUntil(const QDateTime& exam, const QDateTime& now);

// The icon and colour of a study plan item's kind.
struct KindLook {
    QString icon;
    Tone tone;
};
KindLook planKindLook(const QString& kind);

// A session's days: "One-time", "Every day", "Weekdays", "Weekends", else "Mon · Wed" in the
// list's order (a number outside 0-6 shows as itself).
QString daysText(const QList<qint64>& days);
// The tile label and icon of a scheduled session's kind.
struct SessionKind {
    QString label;
    QString icon;
};
SessionKind sessionKind(const QString& kind);
// "07:05".
QString timeOfDay(int hour, int minute);

// A post's age: "just now", "5m", "3h", "2d", "1w", "1mo", "1y".
QString relativeTime(const QDateTime& created, const QDateTime& now);
// The reply strip's label: the content up to 60 characters, else its first 60 and "…".
QString replyLabel(const QString& content);

}  // namespace review_figures
