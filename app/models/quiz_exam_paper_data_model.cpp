#include "app/models/quiz_exam_paper_data_model.h"

using namespace json_kit;

QuizExamPaperDataModel QuizExamPaperDataModel::fromJson(const Json& j) {
    expectObject(j, "QuizExamPaperDataModel");
    QuizExamPaperDataModel q;
    q.questionImage = textList(j, "question_image");
    q.explanationImage = textList(j, "explanation_image");
    q.sId = text(j, "_id");
    q.examId = text(j, "exam_id");
    q.questionText = text(j, "question_text");
    q.correctOption = text(j, "correct_option");
    q.explanation = text(j, "explanation");
    q.createdAt = text(j, "created_at");
    q.updatedAt = text(j, "updated_at");
    q.id = integer(j, "id");
    q.options = modelList<quiz_of_the_day::OptionData>(j, "options");
    q.questionNumber = integer(j, "question_number");
    q.statusColor = integer(j, "statusColor");
    q.txtColor = integer(j, "txtColor");
    q.bookmarks = boolean(j, "bookmarks");
    q.mcqDisplayId = text(j, "mcq_display_id");
    q.topicName = text(j, "topicName");
    q.subtopicName = text(j, "subtopicName");
    q.difficulty = text(j, "difficulty");
    q.calibratedDifficultyLabel = text(j, "calibrated_difficulty_label");
    q.estimatedTimeSeconds = lenientInteger(j, "estimated_time_seconds");
    q.questionType = text(j, "question_type");
    q.textbookReferences = lenientMapList(j, "textbook_references");
    q.textbookRefs = lenientMapList(j, "textbook_refs");
    q.explanationTables = lenientMapList(j, "explanation_tables");
    q.questionTables = lenientMapList(j, "question_tables");
    return q;
}

Json QuizExamPaperDataModel::toJson() const {
    using json_kit::write;
    Json o = Json::object();
    o["question_image"] = write(questionImage);
    o["explanation_image"] = write(explanationImage);
    o["_id"] = write(sId);
    o["exam_id"] = write(examId);
    o["question_text"] = write(questionText);
    o["correct_option"] = write(correctOption);
    o["explanation"] = write(explanation);
    o["created_at"] = write(createdAt);
    o["updated_at"] = write(updatedAt);
    o["id"] = write(id);
    o["options"] = write(options);
    o["question_number"] = write(questionNumber);
    o["statusColor"] = write(statusColor);
    o["txtColor"] = write(txtColor);
    o["bookmarks"] = write(bookmarks);
    return o;
}
