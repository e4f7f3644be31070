/*
 * Reads one solution row of a quiz report and writes it back under the same keys. Two flags go
 * through a local reader that ignores values of the wrong kind, while the other members use the
 * strict json_kit readers, so a bad flag costs only itself but a bad text or list costs the row.
 * toJson mirrors fromJson key by key, so a new member needs a line in both.
 */
#include "app/models/quiz_solution_reports_model.h"

using namespace json_kit;

namespace {
// A flag of the row counts only as JSON true or false; any other value leaves it empty.
std::optional<bool> quizSolutionExactFlag(const Json& j, const char* key) {
    // Only a reference is held, so the value is inspected in place and the row's JSON stays
    // unchanged.
    const Json& v = valueAt(j, key);
    // The kind is tested before the value is taken, so nothing is converted: true gives true, but
    // 1 and the text "true" both end as empty.
    if (v.is_boolean()) return v.get<bool>();
    // Empty means not known, which differs from false; a caller that counts wrong answers must not
    // merge the two.
    return std::nullopt;
}
}  // namespace

QuizSolutionReportsModel QuizSolutionReportsModel::fromJson(const Json& j) {
    expectObject(j, "QuizSolutionReportsModel");
    QuizSolutionReportsModel m;
    // Using boolean here instead would let one odd flag fail the entire row.
    m.isCorrect = quizSolutionExactFlag(j, "is_correct");
    m.bookmarks = quizSolutionExactFlag(j, "bookmarks");
    m.selectedOption = text(j, "selected_option");
    // The guess is text in this row, unlike the palette row, where the key of the same name holds
    // a boolean.
    m.guess = text(j, "guess");
    m.questionImage = textList(j, "question_image");
    m.explanationImage = textList(j, "explanation_image");
    m.questionId = text(j, "quizQuestion_id");
    m.quizUserAnswerId = text(j, "quizUserAnswer_id");
    m.examId = text(j, "exam_id");
    m.questionText = text(j, "question_text");
    m.correctOption = text(j, "correct_option");
    m.explanation = text(j, "explanation");
    m.conciseExplanation = text(j, "concise_explanation");
    m.conciseSource = text(j, "concise_source");
    // The enrichment is kept as one JSON map, so its inner keys aren't checked here and a reader
    // of them must do so.
    m.solutionEnrichment = map(j, "solution_enrichment");
    m.createdAt = text(j, "created_at");
    m.updatedAt = text(j, "updated_at");
    m.id = integer(j, "id");
    // The option type is the quiz's own four-key record, so extra keys on an option are dropped
    // and don't return through toJson.
    m.options = modelList<quiz_of_the_day::Options>(j, "options");
    m.questionNumber = integer(j, "question_number");
    m.statusColor = integer(j, "statusColor");
    m.txtColor = integer(j, "txtColor");
    m.bookmarkId = text(j, "bookmark_id");
    m.notes = text(j, "Notes");
    m.topicName = text(j, "topicName");
    m.subtopicName = text(j, "subtopicName");
    m.mcqDisplayId = text(j, "mcq_display_id");
    m.difficulty = text(j, "difficulty");
    m.calibratedDifficultyLabel = text(j, "calibrated_difficulty_label");
    m.questionType = text(j, "question_type");
    // The strict integer reader is deliberate in its effect: the paper model reads this same key
    // with lenientInteger and would leave a bad time empty.
    m.estimatedTimeSeconds = integer(j, "estimated_time_seconds");
    // mapList likewise stands where the paper uses lenientMapList: a list holding one object and
    // one text fails here, while the paper would keep the object.
    m.textbookReferences = mapList(j, "textbook_references");
    m.textbookRefs = mapList(j, "textbook_refs");
    m.explanationTables = mapList(j, "explanation_tables");
    m.questionTables = mapList(j, "question_tables");
    return m;
}

Json QuizSolutionReportsModel::toJson() const {
    using json_kit::write;
    Json o = Json::object();
    // A flag that arrived as 1 was read as empty, so it is written as null and not as 1.
    o["is_correct"] = write(isCorrect);
    o["bookmarks"] = write(bookmarks);
    o["selected_option"] = write(selectedOption);
    o["guess"] = write(guess);
    o["question_image"] = write(questionImage);
    o["explanation_image"] = write(explanationImage);
    // The key differs from the member name and must match the one fromJson reads; plain
    // "question_id" would not be found again.
    o["quizQuestion_id"] = write(questionId);
    o["quizUserAnswer_id"] = write(quizUserAnswerId);
    o["exam_id"] = write(examId);
    o["question_text"] = write(questionText);
    o["correct_option"] = write(correctOption);
    o["explanation"] = write(explanation);
    o["concise_explanation"] = write(conciseExplanation);
    o["concise_source"] = write(conciseSource);
    o["solution_enrichment"] = write(solutionEnrichment);
    o["created_at"] = write(createdAt);
    o["updated_at"] = write(updatedAt);
    o["id"] = write(id);
    o["options"] = write(options);
    o["question_number"] = write(questionNumber);
    o["statusColor"] = write(statusColor);
    o["txtColor"] = write(txtColor);
    o["bookmark_id"] = write(bookmarkId);
    o["Notes"] = write(notes);
    o["topicName"] = write(topicName);
    o["subtopicName"] = write(subtopicName);
    o["mcq_display_id"] = write(mcqDisplayId);
    o["difficulty"] = write(difficulty);
    o["calibrated_difficulty_label"] = write(calibratedDifficultyLabel);
    o["question_type"] = write(questionType);
    o["estimated_time_seconds"] = write(estimatedTimeSeconds);
    o["textbook_references"] = write(textbookReferences);
    o["textbook_refs"] = write(textbookRefs);
    o["explanation_tables"] = write(explanationTables);
    o["question_tables"] = write(questionTables);
    return o;
}
