/*
 * Builds a review queue item from Json without failing on odd values: each member is looked up
 * with valueAt and passed to a reader that has a fallback or leaves an optional unset. The
 * fallbacks repeat the member defaults in the header, so the two have to be changed together.
 */
#include "app/models/review_queue_item.h"

#include "app/models/json_kit_ext.h"

using json_kit::valueAt;

ReviewQueueItem ReviewQueueItem::fromJson(const Json& json) {
    ReviewQueueItem m;
    m.id = json_kit::idText(json);
    m.userId = json_kit::textOr(valueAt(json, "user_id"), QString());
    m.questionId = json_kit::textOr(valueAt(json, "question_id"), QString());
    m.examId = json_kit::optionalText(valueAt(json, "exam_id"));
    m.topicName = json_kit::textOr(valueAt(json, "topic_name"), QString());
    m.subtopicName = json_kit::textOr(valueAt(json, "subtopic_name"), QString());
    m.difficulty = json_kit::textOr(valueAt(json, "difficulty"), QString());
    const Json& ease = valueAt(json, "ease_factor");
    // The kind is checked first because get<double> throws on a text or null.
    if (ease.is_number()) m.easeFactor = ease.get<double>();
    // Falls back to 1, unlike the counters below, which fall back to 0.
    m.intervalDays = json_kit::lenientIntOr(valueAt(json, "interval_days"), 1);
    m.repetitionCount = json_kit::lenientIntOr(valueAt(json, "repetition_count"), 0);
    m.enrollmentReason = json_kit::textOr(valueAt(json, "enrollment_reason"), QStringLiteral("manual"));
    m.initialConfidence = json_kit::integerIfNumber(valueAt(json, "initial_confidence"));
    m.dueAt = json_kit::lenientDate(valueAt(json, "due_at"));
    m.lastReviewedAt = json_kit::lenientDate(valueAt(json, "last_reviewed_at"));
    // Stays unset when there is no number, so an item with no grade is not taken for one graded 0.
    m.lastGrade = json_kit::integerIfNumber(valueAt(json, "last_grade"));
    m.totalReviews = json_kit::lenientIntOr(valueAt(json, "total_reviews"), 0);
    m.correctReviews = json_kit::lenientIntOr(valueAt(json, "correct_reviews"), 0);
    m.lapseCount = json_kit::lenientIntOr(valueAt(json, "lapse_count"), 0);
    m.status = json_kit::textOr(valueAt(json, "status"), QStringLiteral("active"));
    return m;
}
