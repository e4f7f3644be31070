/*
 * Turns one solution row from JSON into a record and back, and picks the stem to show. Reading
 * checks the shape, then fills the members one key at a time; writing mirrors it key by key, with
 * two exceptions, the formatted stem and the cohort average. The keys mix naming styles and must
 * be kept letter for letter in both directions. A second reader works from a table of these same
 * members, so a member added here is needed there too.
 */
#include "app/models/solution_reports_model.h"

namespace solution_reports_model {

// Worked out afresh on each call, so it follows later changes to either member. The formatted stem
// is passed first because it is the preferred one.
QString SolutionReportsModel::questionTextDisplay() const {
    return json_kit::displayStem(questionTextFormatted, questionText);
}

SolutionReportsModel SolutionReportsModel::fromJson(const Json& json) {
    // Must stay ahead of the lookups below, which take the row to be an object.
    json_kit::expectObject(json, "SolutionReportsModel");
    SolutionReportsModel m;
    m.isCorrect = json_kit::boolean(json, "is_correct");
    m.bookmarks = json_kit::boolean(json, "bookmarks");
    m.selectedOption = json_kit::text(json, "selected_option");
    m.guess = json_kit::text(json, "guess");
    m.questionImage = json_kit::textList(json, "question_image");
    m.explanationImage = json_kit::textList(json, "explanation_image");
    m.questionId = json_kit::text(json, "question_id");
    m.userAnswerId = json_kit::text(json, "userAnswer_id");
    m.examId = json_kit::text(json, "exam_id");
    m.questionText = json_kit::text(json, "question_text");
    m.correctOption = json_kit::text(json, "correct_option");
    // Kept as text, not as a number; code that calculates with it has to parse it first.
    m.correctPercentage = json_kit::text(json, "correctPercentage");
    m.explanation = json_kit::text(json, "explanation");
    m.conciseExplanation = json_kit::text(json, "concise_explanation");
    m.conciseSource = json_kit::text(json, "concise_source");
    m.solutionEnrichment = json_kit::map(json, "solution_enrichment");
    m.annotationData = json_kit::mapList(json, "annotation_data");
    m.isHighlight = json_kit::boolean(json, "isHighlight");
    m.createdAt = json_kit::text(json, "created_at");
    m.updatedAt = json_kit::text(json, "updated_at");
    // Despite the flag-like names, this and the next member are text, so testing the optional only
    // tells whether a value came, not whether it means yes.
    m.markedForReview = json_kit::text(json, "marked_for_review");
    m.attemptedMarkedForReview = json_kit::text(json, "attempted_marked_for_review");
    m.id = json_kit::integer(json, "id");
    // Options here is the record with the share of users who chose it; the quiz rows use another
    // option type.
    m.options = json_kit::modelList<Options>(json, "options");
    m.questionNumber = json_kit::integer(json, "question_number");
    m.statusColor = json_kit::integer(json, "statusColor");
    m.txtColor = json_kit::integer(json, "txtColor");
    m.bookmarkId = json_kit::text(json, "bookmark_id");
    // The key has a capital N, unlike its neighbours; "notes" would not find the value.
    m.notes = json_kit::text(json, "Notes");
    m.topicName = json_kit::text(json, "topicName");
    m.subtopicName = json_kit::text(json, "subtopicName");
    m.difficulty = json_kit::text(json, "difficulty");
    m.calibratedDifficultyLabel = json_kit::text(json, "calibrated_difficulty_label");
    m.questionType = json_kit::text(json, "question_type");
    m.estimatedTimeSeconds = json_kit::integer(json, "estimated_time_seconds");
    m.textbookReferences = json_kit::mapList(json, "textbook_references");
    m.textbookRefs = json_kit::mapList(json, "textbook_refs");
    m.skipped = json_kit::boolean(json, "skipped");
    m.timePerQuestion = json_kit::text(json, "timePerQuestion");
    m.time = json_kit::text(json, "time");
    m.explanationTables = json_kit::mapList(json, "explanation_tables");
    m.questionTables = json_kit::mapList(json, "question_tables");
    m.mcqDisplayId = json_kit::text(json, "mcq_display_id");
    // Only the reader knows this key. A row with formatted stem A and plain stem B shows A, but
    // after toJson and fromJson the formatted stem is gone and it shows B.
    m.questionTextFormatted = json_kit::text(json, "question_text_formatted");
    m.cohortAvgTimeMs = json_kit::integer(json, "cohort_avg_time_ms");
    return m;
}

// Writes the current member values, so a bookmark flipped or a highlight set in place since
// reading is part of the result.
Json SolutionReportsModel::toJson() const {
    Json json = Json::object();
    json["is_correct"] = json_kit::write(isCorrect);
    json["bookmarks"] = json_kit::write(bookmarks);
    json["selected_option"] = json_kit::write(selectedOption);
    json["guess"] = json_kit::write(guess);
    json["question_image"] = json_kit::write(questionImage);
    json["explanation_image"] = json_kit::write(explanationImage);
    json["question_id"] = json_kit::write(questionId);
    json["userAnswer_id"] = json_kit::write(userAnswerId);
    json["exam_id"] = json_kit::write(examId);
    json["question_text"] = json_kit::write(questionText);
    json["correct_option"] = json_kit::write(correctOption);
    json["correctPercentage"] = json_kit::write(correctPercentage);
    json["explanation"] = json_kit::write(explanation);
    json["concise_explanation"] = json_kit::write(conciseExplanation);
    json["concise_source"] = json_kit::write(conciseSource);
    json["solution_enrichment"] = json_kit::write(solutionEnrichment);
    json["annotation_data"] = json_kit::write(annotationData);
    json["isHighlight"] = json_kit::write(isHighlight);
    json["created_at"] = json_kit::write(createdAt);
    json["updated_at"] = json_kit::write(updatedAt);
    json["marked_for_review"] = json_kit::write(markedForReview);
    json["attempted_marked_for_review"] = json_kit::write(attemptedMarkedForReview);
    json["id"] = json_kit::write(id);
    json["options"] = json_kit::write(options);
    json["question_number"] = json_kit::write(questionNumber);
    json["statusColor"] = json_kit::write(statusColor);
    json["txtColor"] = json_kit::write(txtColor);
    json["bookmark_id"] = json_kit::write(bookmarkId);
    json["Notes"] = json_kit::write(notes);
    json["topicName"] = json_kit::write(topicName);
    json["subtopicName"] = json_kit::write(subtopicName);
    json["difficulty"] = json_kit::write(difficulty);
    json["calibrated_difficulty_label"] = json_kit::write(calibratedDifficultyLabel);
    json["question_type"] = json_kit::write(questionType);
    json["estimated_time_seconds"] = json_kit::write(estimatedTimeSeconds);
    json["textbook_references"] = json_kit::write(textbookReferences);
    json["textbook_refs"] = json_kit::write(textbookRefs);
    json["skipped"] = json_kit::write(skipped);
    json["timePerQuestion"] = json_kit::write(timePerQuestion);
    json["time"] = json_kit::write(time);
    json["explanation_tables"] = json_kit::write(explanationTables);
    json["question_tables"] = json_kit::write(questionTables);
    json["mcq_display_id"] = json_kit::write(mcqDisplayId);
    // Unlike the keys above, this one is left out when there is no value. An average of 42000
    // writes 42000; an empty optional adds no key at all.
    if (cohortAvgTimeMs) json["cohort_avg_time_ms"] = *cohortAvgTimeMs;
    return json;
}

}  // namespace solution_reports_model
