#pragma once
#include <QString>

#include "app/services/insights/exam_readiness_service.h"

// What the readiness card shows, from the service's answer.
namespace readiness_content {

// The card shows when an answer arrived with at least one topic (insufficient data included).
bool shows(const std::optional<ExamReadiness>& readiness);
// The card's colour family by the overall percentage: below 50, 50 to 69, 70 and above.
enum class Band { low, middle, high };
Band band(qint64 overallPct);
// "62%  ·  Based on 48 MCQ Bank attempts", or "Practice more MCQs to unlock".
QString subtitle(const ExamReadiness& readiness);
// Filled dots of five: strong 4, developing 3, weak 2, no data 0.
int filledDots(ReadinessBucket bucket);
// "—" below one attempt, else the accuracy and "%".
QString accuracyText(const TopicReadiness& topic);
// The call-out shows only for a weakest topic in the weak bucket.
bool showsCallout(const ExamReadiness& readiness);
// " (41%) — practice this before attempting." after the topic's name.
QString calloutTail(const TopicReadiness& topic);

}  // namespace readiness_content
