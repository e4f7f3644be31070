#include "app/models/mcq_analysis.h"

namespace kinds = mcq_analysis_blocks::kinds;

TopicBreakdownRow TopicBreakdownRow::fromJson(const Json& json) {
    TopicBreakdownRow m;
    m.topicId = kinds::text(json, "topic_id");
    m.topicName = kinds::text(json, "topic_name");
    m.total = kinds::integer(json, "total");
    m.correct = kinds::integer(json, "correct");
    m.incorrect = kinds::integer(json, "incorrect");
    m.skipped = kinds::integer(json, "skipped");
    m.accuracyPct = kinds::real(json, "accuracy_pct");
    m.avgTimeSeconds = kinds::integer(json, "avg_time_seconds");
    const Json& notAttempted = json_kit::valueAt(json, "not_attempted");
    m.notAttempted = notAttempted.is_boolean() ? notAttempted.get<bool>() : m.correct + m.incorrect == 0;
    return m;
}

Json TopicBreakdownRow::toJson() const {
    Json json = Json::object();
    json["topic_id"] = topicId.toStdString();
    json["topic_name"] = topicName.toStdString();
    json["total"] = total;
    json["correct"] = correct;
    json["incorrect"] = incorrect;
    json["skipped"] = skipped;
    json["accuracy_pct"] = accuracyPct;
    json["avg_time_seconds"] = avgTimeSeconds;
    json["not_attempted"] = notAttempted;
    return json;
}

WeakTopicRow WeakTopicRow::fromJson(const Json& json) {
    WeakTopicRow m;
    m.topicId = kinds::text(json, "topic_id");
    m.topicName = kinds::text(json, "topic_name");
    m.accuracyPct = kinds::real(json, "accuracy_pct");
    m.attempted = kinds::integer(json, "attempted");
    m.totalInAttempt = kinds::integer(json, "total_in_attempt");
    return m;
}

Json WeakTopicRow::toJson() const {
    Json json = Json::object();
    json["topic_id"] = topicId.toStdString();
    json["topic_name"] = topicName.toStdString();
    json["accuracy_pct"] = accuracyPct;
    json["attempted"] = attempted;
    json["total_in_attempt"] = totalInAttempt;
    return json;
}

QuestionReviewItem QuestionReviewItem::fromJson(const Json& json) {
    QuestionReviewItem m;
    m.questionId = kinds::text(json, "question_id");
    m.mcqDisplayId = kinds::text(json, "mcq_display_id");
    m.sequence = kinds::integer(json, "sequence");
    m.topicName = kinds::text(json, "topic_name");
    m.topicId = kinds::text(json, "topic_id");
    m.isCorrect = kinds::flag(json, "is_correct");
    m.isIncorrect = kinds::flag(json, "is_incorrect");
    m.isSkipped = kinds::flag(json, "is_skipped");
    m.isGuessed = kinds::flag(json, "is_guessed");
    m.wasChanged = kinds::flag(json, "was_changed");
    m.selectedOption = kinds::text(json, "selected_option");
    m.correctOption = kinds::text(json, "correct_option");
    m.timeSeconds = kinds::integer(json, "time_seconds");
    return m;
}

Json QuestionReviewItem::toJson() const {
    Json json = Json::object();
    json["question_id"] = questionId.toStdString();
    json["mcq_display_id"] = mcqDisplayId.toStdString();
    json["sequence"] = sequence;
    json["topic_name"] = topicName.toStdString();
    json["topic_id"] = topicId.toStdString();
    json["is_correct"] = isCorrect;
    json["is_incorrect"] = isIncorrect;
    json["is_skipped"] = isSkipped;
    json["is_guessed"] = isGuessed;
    json["was_changed"] = wasChanged;
    json["selected_option"] = selectedOption.toStdString();
    json["correct_option"] = correctOption.toStdString();
    json["time_seconds"] = timeSeconds;
    return json;
}

ReAttemptOption ReAttemptOption::fromJson(const Json& json) {
    ReAttemptOption m;
    m.key = kinds::text(json, "key");
    m.label = kinds::text(json, "label");
    m.count = kinds::integer(json, "count");
    m.hint = kinds::text(json, "hint");
    return m;
}

Json ReAttemptOption::toJson() const {
    Json json = Json::object();
    json["key"] = key.toStdString();
    json["label"] = label.toStdString();
    json["count"] = count;
    json["hint"] = hint.toStdString();
    return json;
}

NextStep NextStep::fromJson(const Json& json) {
    NextStep m;
    m.key = kinds::text(json, "key");
    m.priority = kinds::integer(json, "priority");
    m.title = kinds::text(json, "title");
    m.body = kinds::text(json, "body");
    m.cta = kinds::text(json, "cta");
    m.ctaRoute = kinds::text(json, "cta_route");
    return m;
}

Json NextStep::toJson() const {
    Json json = Json::object();
    json["key"] = key.toStdString();
    json["priority"] = priority;
    json["title"] = title.toStdString();
    json["body"] = body.toStdString();
    json["cta"] = cta.toStdString();
    json["cta_route"] = ctaRoute.toStdString();
    return json;
}

StrengthTopic StrengthTopic::fromJson(const Json& json) {
    StrengthTopic m;
    m.topicId = kinds::text(json, "topic_id");
    m.topicName = kinds::text(json, "topic_name");
    m.accuracyPct = kinds::real(json, "accuracy_pct");
    m.correct = kinds::integer(json, "correct");
    m.attempted = kinds::integer(json, "attempted");
    return m;
}

Json StrengthTopic::toJson() const {
    Json json = Json::object();
    json["topic_id"] = topicId.toStdString();
    json["topic_name"] = topicName.toStdString();
    json["accuracy_pct"] = accuracyPct;
    json["correct"] = correct;
    json["attempted"] = attempted;
    return json;
}

McqAnalysis McqAnalysis::fromJson(const Json& json) {
    McqAnalysis m;
    m.mymark = kinds::integer(json, "mymark");
    m.totalQuestions = kinds::integer(json, "totalQuestions");
    m.mark = kinds::integer(json, "mark");
    m.totalTime = kinds::text(json, "totalTime");
    m.percentage = kinds::text(json, "percentage");
    m.correctAnswers = kinds::integer(json, "correctAnswers");
    m.incorrectAnswers = kinds::integer(json, "incorrectAnswers");
    m.skippedAnswers = kinds::integer(json, "skippedAnswers");
    m.correctAnswersPercentage = kinds::text(json, "correctAnswersPercentage");
    m.incorrectAnswersPercentage = kinds::text(json, "incorrectAnswersPercentage");
    m.skippedAnswersPercentage = kinds::text(json, "skippedAnswersPercentage");
    m.accuracyPercentage = kinds::text(json, "accuracyPercentage");
    m.guessedAnswersCount = kinds::integer(json, "guessedAnswersCount");
    m.correctGuessCount = kinds::integer(json, "correctGuessCount");
    m.correctGuessPercentage = kinds::text(json, "correctGuessPercentage");
    m.wrongGuessCount = kinds::integer(json, "wrongGuessCount");
    m.wrongGuessPercentage = kinds::text(json, "wrongGuessPercentage");
    m.incorrectCorrect = kinds::integer(json, "incorrect_correct");
    m.correctIncorrect = kinds::integer(json, "correct_incorrect");
    m.incorrectIncorres = kinds::integer(json, "incorrect_incorres");
    m.topicBreakdown = kinds::rows<TopicBreakdownRow>(json, "topic_breakdown");
    m.weakTopicsTop = kinds::rows<WeakTopicRow>(json, "weak_topics_top");
    m.peerComparison = kinds::block<mcq_analysis_blocks::PeerComparison>(json, "peer_comparison");
    m.questionReview = kinds::rows<QuestionReviewItem>(json, "question_review");
    m.reAttemptOptions = kinds::rows<ReAttemptOption>(json, "re_attempt_options");
    m.errorBookUpdate = kinds::block<mcq_analysis_blocks::ErrorBookUpdate>(json, "error_book_update");
    m.aiQuickSummary = json_kit::lenientText(json, "ai_quick_summary");
    m.timeAnalysis = kinds::block<mcq_analysis_blocks::TimeAnalysis>(json, "time_analysis");
    m.skipAnalysis = kinds::block<mcq_analysis_blocks::SkipAnalysis>(json, "skip_analysis");
    m.moduleProgress = kinds::block<mcq_analysis_blocks::ModuleProgress>(json, "module_progress");
    m.whatToDoNext = kinds::rows<NextStep>(json, "what_to_do_next");
    m.negativeMarkingImpact = kinds::block<mcq_analysis_blocks::NegativeMarkingImpact>(json, "negative_marking_impact");
    m.confidenceCalibration = kinds::block<mcq_analysis_blocks::ConfidenceCalibration>(json, "confidence_calibration");
    m.whatIfSimulator = kinds::block<mcq_analysis_blocks::WhatIfSimulator>(json, "what_if_simulator");
    m.strengthRecap = kinds::rows<StrengthTopic>(json, "strength_recap");
    m.streaks = kinds::block<mcq_analysis_blocks::Streaks>(json, "streaks");
    m.questionOfConcern = kinds::block<mcq_analysis_blocks::QuestionOfConcern>(json, "question_of_concern");
    m.effortScore = kinds::block<mcq_analysis_blocks::EffortScore>(json, "effort_score");
    m.flashcardOffer = kinds::block<mcq_analysis_blocks::FlashcardOffer>(json, "flashcard_offer");
    return m;
}

McqAnalysis McqAnalysis::copyWithAiSummary(const QString& summary) const {
    McqAnalysis copy = *this;
    copy.aiQuickSummary = summary;
    return copy;
}

Json McqAnalysis::toJson() const {
    Json json = Json::object();
    json["mymark"] = mymark;
    json["totalQuestions"] = totalQuestions;
    json["mark"] = mark;
    json["totalTime"] = totalTime.toStdString();
    json["percentage"] = percentage.toStdString();
    json["correctAnswers"] = correctAnswers;
    json["incorrectAnswers"] = incorrectAnswers;
    json["skippedAnswers"] = skippedAnswers;
    json["correctAnswersPercentage"] = correctAnswersPercentage.toStdString();
    json["incorrectAnswersPercentage"] = incorrectAnswersPercentage.toStdString();
    json["skippedAnswersPercentage"] = skippedAnswersPercentage.toStdString();
    json["accuracyPercentage"] = accuracyPercentage.toStdString();
    json["guessedAnswersCount"] = guessedAnswersCount;
    json["correctGuessCount"] = correctGuessCount;
    json["correctGuessPercentage"] = correctGuessPercentage.toStdString();
    json["wrongGuessCount"] = wrongGuessCount;
    json["wrongGuessPercentage"] = wrongGuessPercentage.toStdString();
    json["incorrect_correct"] = incorrectCorrect;
    json["correct_incorrect"] = correctIncorrect;
    json["incorrect_incorres"] = incorrectIncorres;
    json["topic_breakdown"] = kinds::writeRows(topicBreakdown);
    json["weak_topics_top"] = kinds::writeRows(weakTopicsTop);
    json["peer_comparison"] = json_kit::write(peerComparison);
    json["question_review"] = kinds::writeRows(questionReview);
    json["re_attempt_options"] = kinds::writeRows(reAttemptOptions);
    json["error_book_update"] = json_kit::write(errorBookUpdate);
    json["ai_quick_summary"] = json_kit::write(aiQuickSummary);
    json["time_analysis"] = json_kit::write(timeAnalysis);
    json["skip_analysis"] = json_kit::write(skipAnalysis);
    json["module_progress"] = json_kit::write(moduleProgress);
    json["what_to_do_next"] = kinds::writeRows(whatToDoNext);
    json["negative_marking_impact"] = json_kit::write(negativeMarkingImpact);
    json["confidence_calibration"] = json_kit::write(confidenceCalibration);
    json["what_if_simulator"] = json_kit::write(whatIfSimulator);
    json["strength_recap"] = kinds::writeRows(strengthRecap);
    json["streaks"] = json_kit::write(streaks);
    json["question_of_concern"] = json_kit::write(questionOfConcern);
    json["effort_score"] = json_kit::write(effortScore);
    json["flashcard_offer"] = json_kit::write(flashcardOffer);
    return json;
}
