#pragma once
#include <QList>

#include "app/models/quiz_exam_paper_data_model.h"

// The loaded quiz paper as the attempt screen takes it: each question with its stem, images,
// options, answer, explanation, numbering, palette colours, bookmark and topic, and nothing of the
// paper's descriptive extras (display id, difficulty, tables, references, formatted stem), which
// the quiz attempt does not show.
namespace quiz_paper_questions {

QList<QuizExamPaperDataModel> forAttempt(const QList<QuizExamPaperDataModel>& paper);

}  // namespace quiz_paper_questions
