#pragma once
// What the series progress card and the score-arc card show: the trend table, the percentage
// colours, the series title and pills, and the arc of valid attempts with its projection and
// plateau. Pure functions of the service's answer and of the attempt list.
#include <QList>
#include <QString>
#include <optional>

#include "app/models/exam_attempts_model.h"
#include "app/services/insights/exam_insight_models.h"

namespace progress_content {

// The meaning of a colour; the view maps it to a colour of the theme or a fixed one.
enum class Tone { green, red, accent, muted };

struct Trend {
    QString label;
    QString icon;
    Tone tone;
    bool operator==(const Trend&) const = default;
};
// "improving", "declining", "mixed"; anything else reads STEADY.
Trend trendOf(const QString& trend);
// Green from 70, red below 50, the accent between, muted without a percentage.
Tone pctTone(std::optional<qint64> pct);

// The full card shows when there are exams; the compact row also needs two attempted mocks.
bool seriesShows(const std::optional<exam_insights::SeriesProgress>& p, bool compact);
// "1/6 mocks · Avg 64%".
QString seriesTitle(const exam_insights::SeriesProgressSummary& s);

// One summary pill of the full card.
struct Pill {
    QString label;
    QString value;
    bool accent = false;
    bool danger = false;
    bool operator==(const Pill&) const = default;
};
// Avg, Best (accent when named) and Weakest (danger when named and not the best); none before an
// attempt.
QList<Pill> seriesPills(const exam_insights::SeriesProgressSummary& s);

// The score arc of the valid attempts (answered at least a fifth of what they saw).
struct ScoreArc {
    QList<qint64> attemptNumbers;
    QList<qint64> scores;
    qint64 maxMarks = 0;
    qint64 change = 0;        // last − first
    qint64 perAttempt = 0;    // change / (n − 1), halves away from zero
    qint64 projected = 0;     // last + perAttempt, within 0…maxMarks
    QString plateau;          // empty: none
};
bool validAttempt(const exam_attempts_model::Attempt& a);
// Nothing below two valid attempts.
std::optional<ScoreArc> scoreArc(const QList<exam_attempts_model::Attempt>& attempts, qint64 maxMarks);
// "+12 marks across 3 attempts  ·  ~160 / 200 projected".
QString arcSubtitle(const ScoreArc& arc);
// The bar height within a band of `band` pixels (24 kept for the texts), at least 4.
double barHeight(qint64 score, qint64 highest, double band);
// "A2  64%": the share truncated, 0 without a maximum.
QString barLabel(qint64 attemptNumber, qint64 score, qint64 maxMarks);

}  // namespace progress_content
