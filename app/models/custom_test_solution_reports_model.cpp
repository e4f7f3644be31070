/*
 * Converts one question row of a solution report and picks the question text to show. Reading has
 * two stages: the shared SolutionRow part is filled first, then the fields this model adds.
 * Writing lists both parts in one flat object.
 */
#include "app/models/custom_test_solution_reports_model.h"

using namespace json_kit;

QString CustomTestSolutionReportsModel::questionTextDisplay() const {
    // Presence is tested before the text is looked into. Only an empty text counts as missing: a
    // formatted stem of "" falls back to the stored one, but a single space is returned as it is.
    if (questionTextFormatted && !questionTextFormatted->isEmpty()) return *questionTextFormatted;
    return questionText.value_or(QString());
}

CustomTestSolutionReportsModel CustomTestSolutionReportsModel::fromJson(const Json& j) {
    CustomTestSolutionReportsModel m;
    // The cast assigns just the base part of m, so the row's shared fields come from SolutionRow
    // and the fields below remain to be read here. "question_id" is passed as the key for this
    // kind of row.
    static_cast<SolutionRow&>(m) = SolutionRow::read(j, "question_id", "CustomTestSolutionReportsModel");
    m.guess = text(j, "guess");
    m.userExamId = text(j, "userExamId");
    m.userAnswerId = text(j, "userAnswer_id");
    m.conciseExplanation = text(j, "concise_explanation");
    m.conciseSource = text(j, "concise_source");
    m.solutionEnrichment = map(j, "solution_enrichment");
    m.createdAt = text(j, "created_at");
    m.updatedAt = text(j, "updated_at");
    m.id = integer(j, "id");
    m.questionNumber = integer(j, "question_number");
    m.statusColor = integer(j, "statusColor");
    m.txtColor = integer(j, "txtColor");
    m.bookmarkId = text(j, "bookmark_id");
    m.notes = text(j, "Notes");
    m.skipped = boolean(j, "skipped");
    m.questionTextFormatted = text(j, "question_text_formatted");
    return m;
}

// The using declaration makes write mean the json_kit function ahead of any class member of that
// name. Of the 27 keys, 12 come from the base row and 15 from this model. As the formatted stem is
// not among them, a row written and read again displays its stored question text.
Json CustomTestSolutionReportsModel::toJson() const {
    using json_kit::write;
    Json o = Json::object();
    o["is_correct"] = write(isCorrect);
    o["bookmarks"] = write(bookmarks);
    o["selected_option"] = write(selectedOption);
    o["guess"] = write(guess);
    o["userExamId"] = write(userExamId);
    o["question_image"] = write(questionImage);
    o["explanation_image"] = write(explanationImage);
    o["question_id"] = write(questionId);
    o["userAnswer_id"] = write(userAnswerId);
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
    o["skipped"] = write(skipped);
    return o;
}
