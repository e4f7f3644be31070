#pragma once
// The dashboard's derived numbers, from the home store's progress counters: readiness (the mean
// completion of notes, MCQ bank questions, videos and mocks), syllabus coverage (notes, MCQs and
// videos only) and the whole minutes of a lecture duration.
#include <QList>
#include <optional>

#include "app/models/progress_details_model.h"

namespace progress_math {

// The counters the cards show; an absent counter or absent details count as 0.
struct Counters {
    qint64 notesDone = 0, notesTotal = 0;
    qint64 questionsDone = 0, questionsTotal = 0;
    qint64 setsDone = 0, setsTotal = 0;
    qint64 videosDone = 0, videosTotal = 0;
    qint64 neetSsDone = 0, neetSsTotal = 0;
    qint64 inissEtDone = 0, inissEtTotal = 0;
    int watchedMinutes = 0, totalMinutes = 0;
    bool operator==(const Counters&) const = default;
};
Counters countersOf(const std::optional<ProgressDetailsModel>& details);

// 0 … 1: the mean of done ÷ total over the pairs with a total above 0 (each unclamped), then
// clamped; 0 without details or without such a pair.
double overallRatio(const std::optional<ProgressDetailsModel>& details);
// done ÷ total clamped to 0 … 1; 0 when total is below 1.
double ratio(qint64 done, qint64 total);
// The mean; 0 for none.
double avgRatio(const QList<double>& ratios);
// Coverage of notes, MCQ questions and videos (those with a total), in whole percent.
int coveragePercent(const std::optional<ProgressDetailsModel>& details);
// Nearest whole number, halves up.
int roundHalfUp(double value);
// Whole minutes of a duration sent as a number or a text: "h:mm:ss" → h × 60 + mm, "m:ss" → m,
// a plain whole number as is; anything else 0.
int parseDuration(const std::optional<Json>& value);

}  // namespace progress_math
