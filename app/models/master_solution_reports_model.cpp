/*
 * Converts a solution report between JSON and typed objects, with the report holding a list of
 * questions and each question a list of options. Reading starts at the report, whose "questions"
 * list is built from the question type; writing walks the same nesting outward. Members are
 * optional, so an absent value stays distinct from zero, false or an empty text. Reading and
 * writing name their keys in separate lists, so a new member needs a line in both.
 */
#include "app/models/master_solution_reports_model.h"

using namespace json_kit;

namespace master_solution_reports_model {

Questions Questions::fromJson(const Json& j) {
    // Runs before any lookup, so the readers below can count on having an object.
    expectObject(j, "Questions");
    Questions q;
    q.isCorrect = boolean(j, "is_correct");
    q.bookmarks = boolean(j, "bookmarks");
    q.selectedOption = text(j, "selected_option");
    q.guess = text(j, "guess");
    q.questionImage = textList(j, "question_image");
    q.explanationImage = textList(j, "explanation_image");
    q.questionId = text(j, "question_id");
    // Keys are looked up exactly as spelled, and the spellings mix snake_case, camelCase and
    // blends such as this one. Tidying a key would make its member read as missing.
    q.userAnswerId = text(j, "userAnswer_id");
    q.examId = text(j, "exam_id");
    q.questionText = text(j, "question_text");
    q.correctOption = text(j, "correct_option");
    q.markedForReview = text(j, "marked_for_review");
    q.attemptedMarkedForReview = text(j, "attempted_marked_for_review");
    q.correctPercentage = text(j, "correctPercentage");
    q.isHighlight = boolean(j, "isHighlight");
    q.annotationData = mapList(j, "annotation_data");
    q.explanation = text(j, "explanation");
    q.conciseExplanation = text(j, "concise_explanation");
    // Kept as raw JSON rather than a typed model; optionalTextEntry can read single texts out of
    // it.
    q.solutionEnrichment = map(j, "solution_enrichment");
    q.createdAt = text(j, "created_at");
    q.updatedAt = text(j, "updated_at");
    q.id = integer(j, "id");
    q.options = modelList<Options>(j, "options");
    q.questionNumber = integer(j, "question_number");
    q.statusColor = integer(j, "statusColor");
    q.txtColor = integer(j, "txtColor");
    q.bookmarkId = text(j, "bookmark_id");
    q.Notes = text(j, "Notes");
    q.topicName = text(j, "topicName");
    q.skipped = boolean(j, "skipped");
    const auto camelTime = text(j, "timePerQuestion");
    q.subtopicName = text(j, "subtopicName");
    q.mcqDisplayId = text(j, "mcq_display_id");
    q.conciseSource = text(j, "concise_source");
    q.difficulty = text(j, "difficulty");
    q.calibratedDifficultyLabel = text(j, "calibrated_difficulty_label");
    q.questionType = text(j, "question_type");
    q.estimatedTimeSeconds = integer(j, "estimated_time_seconds");
    q.textbookReferences = mapList(j, "textbook_references");
    // Held apart from "textbook_references": neither key stands in for the other, unlike the two
    // time keys.
    q.textbookRefs = mapList(j, "textbook_refs");
    q.explanationTables = mapList(j, "explanation_tables");
    q.questionTables = mapList(j, "question_tables");
    const auto snakeTime = text(j, "time_per_question");
    // The choice depends on presence, not content: with "time_per_question" at "30" and
    // "timePerQuestion" at "45" the result is "30", and an empty snake_case text would still win.
    // Only a missing or null one lets the camelCase value through.
    q.timePerQuestion = snakeTime ? snakeTime : camelTime;
    q.questionTextFormatted = text(j, "question_text_formatted");
    q.cohortAvgTimeMs = integer(j, "cohort_avg_time_ms");
    return q;
}

Json Questions::toJson() const {
    Json o = Json::object();
    o["is_correct"] = write(isCorrect);
    o["bookmarks"] = write(bookmarks);
    o["selected_option"] = write(selectedOption);
    o["guess"] = write(guess);
    o["question_image"] = write(questionImage);
    o["explanation_image"] = write(explanationImage);
    o["question_id"] = write(questionId);
    o["userAnswer_id"] = write(userAnswerId);
    o["exam_id"] = write(examId);
    o["question_text"] = write(questionText);
    o["correct_option"] = write(correctOption);
    o["marked_for_review"] = write(markedForReview);
    o["attempted_marked_for_review"] = write(attemptedMarkedForReview);
    o["correctPercentage"] = write(correctPercentage);
    o["isHighlight"] = write(isHighlight);
    o["annotation_data"] = write(annotationData);
    o["explanation"] = write(explanation);
    o["concise_explanation"] = write(conciseExplanation);
    o["solution_enrichment"] = write(solutionEnrichment);
    o["created_at"] = write(createdAt);
    o["updated_at"] = write(updatedAt);
    o["id"] = write(id);
    o["options"] = write(options);
    o["question_number"] = write(questionNumber);
    o["statusColor"] = write(statusColor);
    o["txtColor"] = write(txtColor);
    o["bookmark_id"] = write(bookmarkId);
    o["Notes"] = write(Notes);
    o["topicName"] = write(topicName);
    o["subtopicName"] = write(subtopicName);
    o["mcq_display_id"] = write(mcqDisplayId);
    o["concise_source"] = write(conciseSource);
    o["difficulty"] = write(difficulty);
    o["calibrated_difficulty_label"] = write(calibratedDifficultyLabel);
    o["question_type"] = write(questionType);
    o["estimated_time_seconds"] = write(estimatedTimeSeconds);
    o["textbook_references"] = write(textbookReferences);
    o["textbook_refs"] = write(textbookRefs);
    o["explanation_tables"] = write(explanationTables);
    o["question_tables"] = write(questionTables);
    // Reading this output back finds no "time_per_question", so the value returns through the
    // camelCase fallback.
    o["timePerQuestion"] = write(timePerQuestion);
    o["skipped"] = write(skipped);
    // The one key left out when unset; the others are assigned unconditionally. The test is for
    // presence, so an average of 0 is still written, and it also guards the dereference.
    if (cohortAvgTimeMs) o["cohort_avg_time_ms"] = *cohortAvgTimeMs;
    return o;
}

}  // namespace master_solution_reports_model

MasterSolutionReportsModel MasterSolutionReportsModel::fromJson(const Json& json) {
    expectObject(json, "MasterSolutionReportsModel");
    MasterSolutionReportsModel m;
    m.questions = modelList<master_solution_reports_model::Questions>(json, "questions");
    // The report's own topic name, which is neither copied into the questions nor checked against
    // theirs.
    m.topicName = text(json, "topicName");
    return m;
}

Json MasterSolutionReportsModel::toJson() const {
    Json o = Json::object();
    o["questions"] = write(questions);
    o["topicName"] = write(topicName);
    return o;
}
