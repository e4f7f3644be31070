/*
 * Reads and writes one exam question, with its options, tables and answer state. fromJson first
 * checks that it was given an object, then prepares a second view of it in which numeric texts
 * under a few keys have become numbers, and picks each member from one view or the other. toJson
 * writes the same set of keys, so a saved question can go back through fromJson.
 * questionTextDisplay then chooses which of the two stems to show.
 */
#include "app/models/test_data.h"

namespace test_data {

using namespace json_kit;

TestData TestData::fromJson(const Json& json) {
    expectObject(json, "TestData");
    // Built once, on the first call, and shared by later ones, since this function runs for each
    // question of a paper. A key listed here must also be read from c below, or its conversion has
    // no effect.
    static const KeySet kCoerced = {"id", "question_number", "statusColor", "txtColor"};
    // Coerced keys are read from c, all others from the object as received.
    const Json c = coerceNumericStringsOf(json, kCoerced, UnparsedText::Keep);
    // Only another name for the object received, not a copy. With "question_number": "12", c holds
    // the number 12 while j still holds the text. A text that is no number, such as "12a", stays
    // text in c as well because of UnparsedText::Keep, and the integer read then fails on it
    // instead of quietly leaving the member unset.
    const Json& j = json;
    TestData q;
    q.questionImage = textList(j, "question_image");
    q.explanationImage = textList(j, "explanation_image");
    q.sId = text(j, "_id");
    q.examId = text(j, "exam_id");
    q.questionText = text(j, "question_text");
    q.correctOption = text(j, "correct_option");
    q.explanation = text(j, "explanation");
    q.conciseExplanation = text(j, "concise_explanation");
    q.conciseSource = text(j, "concise_source");
    q.explanationTables = mapList(j, "explanation_tables");
    q.questionTables = mapList(j, "question_tables");
    q.solutionEnrichment = map(j, "solution_enrichment");
    q.createdAt = text(j, "created_at");
    q.updatedAt = text(j, "updated_at");
    q.id = integer(c, "id");
    q.skipped = boolean(j, "skipped");
    q.isHighlight = boolean(j, "isHighlight");
    q.annotationData = mapList(j, "annotation_data");
    q.options = modelList<Options>(j, "options");
    q.questionNumber = integer(c, "question_number");
    q.selectedOption = text(j, "selected_option");
    q.correctPercentage = text(j, "correctPercentage");
    q.isCorrect = boolean(j, "is_correct");
    q.statusColor = integer(c, "statusColor");
    q.txtColor = integer(c, "txtColor");
    q.bookmarks = boolean(j, "bookmarks");
    q.mcqDisplayId = text(j, "mcq_display_id");
    q.topicName = text(j, "topicName");
    q.subtopicName = text(j, "subtopicName");
    q.sourceTextbook = text(j, "source_textbook");
    q.tags = textList(j, "tags");
    q.questionType = text(j, "question_type");
    q.difficulty = text(j, "difficulty");
    // This key and "word_count" are not in kCoerced, so they are read from j and get no conversion
    // from text.
    q.estimatedTimeSeconds = integer(j, "estimated_time_seconds");
    q.wordCount = integer(j, "word_count");
    q.isImageBased = boolean(j, "is_image_based");
    q.sourceReference = text(j, "source_reference");
    q.textbookReferences = mapList(j, "textbook_references");
    q.textbookRefs = mapList(j, "textbook_refs");
    q.calibratedDifficultyLabel = text(j, "calibrated_difficulty_label");
    q.questionTextFormatted = text(j, "question_text_formatted");
    return q;
}

// Numbers that arrived as text are written as numbers: a "question_number" of "12" is saved as 12,
// which fromJson reads to the same value.
Json TestData::toJson() const {
    Json o = Json::object();
    o["question_image"] = write(questionImage);
    o["explanation_image"] = write(explanationImage);
    o["_id"] = write(sId);
    o["exam_id"] = write(examId);
    o["question_text"] = write(questionText);
    o["question_text_formatted"] = write(questionTextFormatted);
    o["correct_option"] = write(correctOption);
    o["explanation"] = write(explanation);
    o["concise_explanation"] = write(conciseExplanation);
    o["concise_source"] = write(conciseSource);
    o["explanation_tables"] = write(explanationTables);
    o["question_tables"] = write(questionTables);
    o["solution_enrichment"] = write(solutionEnrichment);
    o["created_at"] = write(createdAt);
    o["updated_at"] = write(updatedAt);
    o["id"] = write(id);
    o["skipped"] = write(skipped);
    o["isHighlight"] = write(isHighlight);
    o["annotation_data"] = write(annotationData);
    o["options"] = write(options);
    o["question_number"] = write(questionNumber);
    o["selected_option"] = write(selectedOption);
    o["correctPercentage"] = write(correctPercentage);
    o["is_correct"] = write(isCorrect);
    o["statusColor"] = write(statusColor);
    o["txtColor"] = write(txtColor);
    o["bookmarks"] = write(bookmarks);
    o["mcq_display_id"] = write(mcqDisplayId);
    o["topicName"] = write(topicName);
    o["subtopicName"] = write(subtopicName);
    o["source_textbook"] = write(sourceTextbook);
    o["tags"] = write(tags);
    o["question_type"] = write(questionType);
    o["difficulty"] = write(difficulty);
    o["estimated_time_seconds"] = write(estimatedTimeSeconds);
    o["word_count"] = write(wordCount);
    o["is_image_based"] = write(isImageBased);
    o["source_reference"] = write(sourceReference);
    o["textbook_references"] = write(textbookReferences);
    o["textbook_refs"] = write(textbookRefs);
    o["calibrated_difficulty_label"] = write(calibratedDifficultyLabel);
    return o;
}

// The argument order sets the precedence: the formatted stem comes first, and the plain one is the
// fallback.
QString TestData::questionTextDisplay() const { return displayStem(questionTextFormatted, questionText); }

}  // namespace test_data
