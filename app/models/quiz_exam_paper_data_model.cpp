/*
 * Reads a quiz paper question in two steps: the keys shared with today's quiz question, then the
 * paper's own extras. Writing uses the shared part alone.
 */
#include "app/models/quiz_exam_paper_data_model.h"

#include "app/models/quiz_question_keys.h"

using namespace json_kit;

QuizExamPaperDataModel QuizExamPaperDataModel::fromJson(const Json& j) {
    expectObject(j, "QuizExamPaperDataModel");
    QuizExamPaperDataModel q;
    quiz_of_the_day::readSharedQuestionKeys(q, j);
    q.mcqDisplayId = text(j, "mcq_display_id");
    q.topicName = text(j, "topicName");
    q.subtopicName = text(j, "subtopicName");
    q.difficulty = text(j, "difficulty");
    q.calibratedDifficultyLabel = text(j, "calibrated_difficulty_label");
    // The lenient readers are confined to this key and the four lists; the text extras above stay
    // strict.
    q.estimatedTimeSeconds = lenientInteger(j, "estimated_time_seconds");
    q.questionType = text(j, "question_type");
    q.textbookReferences = lenientMapList(j, "textbook_references");
    q.textbookRefs = lenientMapList(j, "textbook_refs");
    q.explanationTables = lenientMapList(j, "explanation_tables");
    q.questionTables = lenientMapList(j, "question_tables");
    return q;
}

// A question read with a topicName and written again comes back without it.
Json QuizExamPaperDataModel::toJson() const { return quiz_of_the_day::writeSharedQuestionKeys(*this); }
