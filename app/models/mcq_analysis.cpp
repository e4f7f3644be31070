/*
 * Maps the analysis of an MCQ attempt and its row types to and from JSON through tables that pair
 * a member pointer with a key. Each type has one table, and its fromJson and toJson both pass that
 * table to the shared field helpers, so the two directions cannot drift apart in their keys. The
 * topic breakdown row alone adjusts a value after the table has been read. The top-level analysis
 * gathers the row lists and the optional detail blocks, and can be copied with a new AI summary.
 */
#include "app/models/mcq_analysis.h"

namespace kinds = mcq_analysis_blocks::kinds;
using model_fields::field;

// A table has to stand above the methods that use it, since its type is deduced from its
// initializer. Adding a member to the struct alone has no effect on the JSON; it also needs an
// entry here.
constexpr auto kTopicBreakdownRowFields = std::make_tuple(
    field(&TopicBreakdownRow::topicId, "topic_id"),
    field(&TopicBreakdownRow::topicName, "topic_name"),
    field(&TopicBreakdownRow::total, "total"),
    field(&TopicBreakdownRow::correct, "correct"),
    field(&TopicBreakdownRow::incorrect, "incorrect"),
    field(&TopicBreakdownRow::skipped, "skipped"),
    field(&TopicBreakdownRow::accuracyPct, "accuracy_pct"),
    field(&TopicBreakdownRow::avgTimeSeconds, "avg_time_seconds"),
    field(&TopicBreakdownRow::notAttempted, "not_attempted"));

TopicBreakdownRow TopicBreakdownRow::fromJson(const Json& json) {
    // The counts must be filled first, because the fallback below is computed from them. With
    // correct 0, incorrect 0 and skipped 5 the sum is 0, so the flag becomes true; with correct 2
    // and incorrect 1 it becomes false. Neither total nor skipped plays a part. A value of another
    // type, such as the text "false", is ignored in favour of the counts.
    TopicBreakdownRow m = kinds::readFields<TopicBreakdownRow>(json, kTopicBreakdownRowFields);
    // Sent as a boolean it holds; otherwise a topic with no answers given was not attempted.
    if (!json_kit::valueAt(json, "not_attempted").is_boolean()) m.notAttempted = m.correct + m.incorrect == 0;
    return m;
}

// The flag is in the table as well, so a derived value is written under the same key as a sent
// one.
Json TopicBreakdownRow::toJson() const { return kinds::writeFields(*this, kTopicBreakdownRowFields); }

constexpr auto kWeakTopicRowFields = std::make_tuple(
    field(&WeakTopicRow::topicId, "topic_id"),
    field(&WeakTopicRow::topicName, "topic_name"),
    field(&WeakTopicRow::accuracyPct, "accuracy_pct"),
    field(&WeakTopicRow::attempted, "attempted"),
    field(&WeakTopicRow::totalInAttempt, "total_in_attempt"));

WeakTopicRow WeakTopicRow::fromJson(const Json& json) {
    return kinds::readFields<WeakTopicRow>(json, kWeakTopicRowFields);
}

Json WeakTopicRow::toJson() const { return kinds::writeFields(*this, kWeakTopicRowFields); }

// The correct, incorrect and skipped flags are three independent members. Nothing here derives one
// from another or enforces that exactly one is set, so callers should not assume it.
constexpr auto kQuestionReviewItemFields = std::make_tuple(
    field(&QuestionReviewItem::questionId, "question_id"),
    field(&QuestionReviewItem::mcqDisplayId, "mcq_display_id"),
    field(&QuestionReviewItem::sequence, "sequence"),
    field(&QuestionReviewItem::topicName, "topic_name"),
    field(&QuestionReviewItem::topicId, "topic_id"),
    field(&QuestionReviewItem::isCorrect, "is_correct"),
    field(&QuestionReviewItem::isIncorrect, "is_incorrect"),
    field(&QuestionReviewItem::isSkipped, "is_skipped"),
    field(&QuestionReviewItem::isGuessed, "is_guessed"),
    field(&QuestionReviewItem::wasChanged, "was_changed"),
    field(&QuestionReviewItem::selectedOption, "selected_option"),
    field(&QuestionReviewItem::correctOption, "correct_option"),
    field(&QuestionReviewItem::timeSeconds, "time_seconds"));

QuestionReviewItem QuestionReviewItem::fromJson(const Json& json) {
    return kinds::readFields<QuestionReviewItem>(json, kQuestionReviewItemFields);
}

Json QuestionReviewItem::toJson() const { return kinds::writeFields(*this, kQuestionReviewItemFields); }

constexpr auto kReAttemptOptionFields = std::make_tuple(
    field(&ReAttemptOption::key, "key"),
    field(&ReAttemptOption::label, "label"),
    field(&ReAttemptOption::count, "count"),
    field(&ReAttemptOption::hint, "hint"));

ReAttemptOption ReAttemptOption::fromJson(const Json& json) {
    return kinds::readFields<ReAttemptOption>(json, kReAttemptOptionFields);
}

Json ReAttemptOption::toJson() const { return kinds::writeFields(*this, kReAttemptOptionFields); }

// The priority is only carried along: no code here sorts the steps by it. The route is likewise
// plain text that is not checked on reading.
constexpr auto kNextStepFields = std::make_tuple(
    field(&NextStep::key, "key"),
    field(&NextStep::priority, "priority"),
    field(&NextStep::title, "title"),
    field(&NextStep::body, "body"),
    field(&NextStep::cta, "cta"),
    field(&NextStep::ctaRoute, "cta_route"));

NextStep NextStep::fromJson(const Json& json) {
    return kinds::readFields<NextStep>(json, kNextStepFields);
}

Json NextStep::toJson() const { return kinds::writeFields(*this, kNextStepFields); }

// The accuracy is read from its own key and not recomputed, so it may differ from what correct and
// attempted would give.
constexpr auto kStrengthTopicFields = std::make_tuple(
    field(&StrengthTopic::topicId, "topic_id"),
    field(&StrengthTopic::topicName, "topic_name"),
    field(&StrengthTopic::accuracyPct, "accuracy_pct"),
    field(&StrengthTopic::correct, "correct"),
    field(&StrengthTopic::attempted, "attempted"));

StrengthTopic StrengthTopic::fromJson(const Json& json) {
    return kinds::readFields<StrengthTopic>(json, kStrengthTopicFields);
}

Json StrengthTopic::toJson() const { return kinds::writeFields(*this, kStrengthTopicFields); }

// Keys are matched as spelled, including "incorrect_incorres". Many neighbouring members share a
// type, so exchanging two keys still compiles: swapping "incorrect_correct" and
// "correct_incorrect" would exchange the two counts. A round trip would not reveal it, because
// writing uses the same swapped table.
constexpr auto kMcqAnalysisFields = std::make_tuple(
    field(&McqAnalysis::mymark, "mymark"),
    field(&McqAnalysis::totalQuestions, "totalQuestions"),
    field(&McqAnalysis::mark, "mark"),
    field(&McqAnalysis::totalTime, "totalTime"),
    field(&McqAnalysis::percentage, "percentage"),
    field(&McqAnalysis::correctAnswers, "correctAnswers"),
    field(&McqAnalysis::incorrectAnswers, "incorrectAnswers"),
    field(&McqAnalysis::skippedAnswers, "skippedAnswers"),
    field(&McqAnalysis::correctAnswersPercentage, "correctAnswersPercentage"),
    field(&McqAnalysis::incorrectAnswersPercentage, "incorrectAnswersPercentage"),
    field(&McqAnalysis::skippedAnswersPercentage, "skippedAnswersPercentage"),
    field(&McqAnalysis::accuracyPercentage, "accuracyPercentage"),
    field(&McqAnalysis::guessedAnswersCount, "guessedAnswersCount"),
    field(&McqAnalysis::correctGuessCount, "correctGuessCount"),
    field(&McqAnalysis::correctGuessPercentage, "correctGuessPercentage"),
    field(&McqAnalysis::wrongGuessCount, "wrongGuessCount"),
    field(&McqAnalysis::wrongGuessPercentage, "wrongGuessPercentage"),
    field(&McqAnalysis::incorrectCorrect, "incorrect_correct"),
    field(&McqAnalysis::correctIncorrect, "correct_incorrect"),
    field(&McqAnalysis::incorrectIncorres, "incorrect_incorres"),
    field(&McqAnalysis::topicBreakdown, "topic_breakdown"),
    field(&McqAnalysis::weakTopicsTop, "weak_topics_top"),
    field(&McqAnalysis::peerComparison, "peer_comparison"),
    field(&McqAnalysis::questionReview, "question_review"),
    field(&McqAnalysis::reAttemptOptions, "re_attempt_options"),
    field(&McqAnalysis::errorBookUpdate, "error_book_update"),
    field(&McqAnalysis::aiQuickSummary, "ai_quick_summary"),
    field(&McqAnalysis::timeAnalysis, "time_analysis"),
    field(&McqAnalysis::skipAnalysis, "skip_analysis"),
    field(&McqAnalysis::moduleProgress, "module_progress"),
    field(&McqAnalysis::whatToDoNext, "what_to_do_next"),
    field(&McqAnalysis::negativeMarkingImpact, "negative_marking_impact"),
    field(&McqAnalysis::confidenceCalibration, "confidence_calibration"),
    field(&McqAnalysis::whatIfSimulator, "what_if_simulator"),
    field(&McqAnalysis::strengthRecap, "strength_recap"),
    field(&McqAnalysis::streaks, "streaks"),
    field(&McqAnalysis::questionOfConcern, "question_of_concern"),
    field(&McqAnalysis::effortScore, "effort_score"),
    field(&McqAnalysis::flashcardOffer, "flashcard_offer"));

// No cross-checks follow the read. Counts, totals and percentage texts are separate values, so the
// correct, incorrect and skipped answers need not add up to totalQuestions.
McqAnalysis McqAnalysis::fromJson(const Json& json) {
    return kinds::readFields<McqAnalysis>(json, kMcqAnalysisFields);
}

// Leaves this object untouched, so holders of the earlier analysis keep seeing the old summary.
// The copy is cheap for the lists, as Qt containers share their data until one side is modified.
McqAnalysis McqAnalysis::copyWithAiSummary(const QString& summary) const {
    McqAnalysis copy = *this;
    // Assigning a text always leaves the optional set, even when the text is empty, so this method
    // cannot return the summary to null.
    copy.aiQuickSummary = summary;
    return copy;
}

Json McqAnalysis::toJson() const { return kinds::writeFields(*this, kMcqAnalysisFields); }
