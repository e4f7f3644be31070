/*
 * Converts one exam question and its answer options between JSON and models in which every member
 * is optional. The question reader works on two forms of the same input: a coerced copy for four
 * numeric keys that may arrive as text, and the received object for the rest. The writers assign
 * their keys unconditionally, unset members included, so the set of keys in the output does not
 * depend on what was read.
 */
#include "app/models/exam_paper_data_model.h"

using namespace json_kit;

OptionData OptionData::fromJson(const Json& json) {
    expectObject(json, "OptionData");
    OptionData o;
    // No key is required here: an empty object reads as an option with every member unset, while
    // expectObject guards against a value of another kind.
    o.answerImage = text(json, "answer_image");
    o.answerTitle = text(json, "answer_title");
    o.sId = text(json, "_id");
    o.value = text(json, "value");
    o.percentage = text(json, "percentage");
    return o;
}

Json OptionData::toJson() const {
    Json o = Json::object();
    o["answer_image"] = write(answerImage);
    o["answer_title"] = write(answerTitle);
    o["_id"] = write(sId);
    o["value"] = write(value);
    o["percentage"] = write(percentage);
    return o;
}

ExamPaperDataModel ExamPaperDataModel::fromJson(const Json& json) {
    expectObject(json, "ExamPaperDataModel");
    // Built once and shared by all calls. A key added to this set must also be read from c below;
    // doing only one of the two leaves its texts unconverted.
    static const KeySet kCoerced = {"id", "question_number", "statusColor", "txtColor"};
    // Coerced keys are read from c, all others from the object as received.
    const Json c = coerceNumericStringsOf(json, kCoerced, UnparsedText::Null);
    const Json& j = json;
    ExamPaperDataModel q;
    q.questionImage = textList(j, "question_image");
    q.explanationImage = textList(j, "explanation_image");
    q.sId = text(j, "_id");
    q.examId = text(j, "exam_id");
    q.questionText = text(j, "question_text");
    q.correctOption = text(j, "correct_option");
    q.selectedOption = text(j, "selected_option");
    q.isCorrect = boolean(j, "is_correct");
    q.correctPercentage = text(j, "correctPercentage");
    q.explanation = text(j, "explanation");
    q.conciseExplanation = text(j, "concise_explanation");
    q.conciseSource = text(j, "concise_source");
    // Kept as raw JSON, as are the reference and table lists further down, so their inner
    // structure is not interpreted here.
    q.solutionEnrichment = map(j, "solution_enrichment");
    q.createdAt = text(j, "created_at");
    q.updatedAt = text(j, "updated_at");
    // With the Null choice "17" arrives as 17 and "n/a" as unset, so a bad text costs only this
    // member and not the question.
    q.id = integer(c, "id");
    q.options = modelList<OptionData>(j, "options");
    q.questionNumber = integer(c, "question_number");
    q.statusColor = integer(c, "statusColor");
    q.txtColor = integer(c, "txtColor");
    q.bookmarks = boolean(j, "bookmarks");
    q.mcqDisplayId = text(j, "mcq_display_id");
    q.topicName = text(j, "topicName");
    q.subtopicName = text(j, "subtopicName");
    q.difficulty = text(j, "difficulty");
    q.calibratedDifficultyLabel = text(j, "calibrated_difficulty_label");
    q.textbookReferences = mapList(j, "textbook_references");
    // Read from the received object although it is a number: the key is not in the coerced set, so
    // a text here gets no conversion beforehand.
    q.estimatedTimeSeconds = integer(j, "estimated_time_seconds");
    q.questionType = text(j, "question_type");
    q.textbookRefs = mapList(j, "textbook_refs");
    q.explanationTables = mapList(j, "explanation_tables");
    q.questionTables = mapList(j, "question_tables");
    // Because toJson leaves this key out, a question that is written and then read again comes
    // back without its formatted text.
    q.questionTextFormatted = text(j, "question_text_formatted");
    return q;
}

Json ExamPaperDataModel::toJson() const {
    Json o = Json::object();
    o["question_image"] = write(questionImage);
    o["explanation_image"] = write(explanationImage);
    o["_id"] = write(sId);
    o["exam_id"] = write(examId);
    o["question_text"] = write(questionText);
    o["correct_option"] = write(correctOption);
    o["selected_option"] = write(selectedOption);
    o["is_correct"] = write(isCorrect);
    o["correctPercentage"] = write(correctPercentage);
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
    o["bookmarks"] = write(bookmarks);
    o["mcq_display_id"] = write(mcqDisplayId);
    o["topicName"] = write(topicName);
    o["subtopicName"] = write(subtopicName);
    o["difficulty"] = write(difficulty);
    o["calibrated_difficulty_label"] = write(calibratedDifficultyLabel);
    o["textbook_references"] = write(textbookReferences);
    o["estimated_time_seconds"] = write(estimatedTimeSeconds);
    o["question_type"] = write(questionType);
    o["textbook_refs"] = write(textbookRefs);
    o["explanation_tables"] = write(explanationTables);
    o["question_tables"] = write(questionTables);
    return o;
}
