#pragma once
#include <QList>

#include "app/models/answer_option.h"
#include "app/models/quiz_exam_paper_data_model.h"
#include "app/models/quiz_test_data.h"
#include "app/models/test_data.h"

// The loaded quiz paper as the attempt screen takes it: each question with its stem, images,
// options, answer, explanation, numbering, palette colours, bookmark and topic, and nothing of the
// paper's descriptive extras (display id, difficulty, tables, references), which the quiz attempt
// does not show.
namespace quiz_paper_questions {

QList<quiz_of_the_day::TestData> forAttempt(const QList<QuizExamPaperDataModel>& paper);

// The quiz question and option in the shapes the timed exam's question and option views draw.
test_data::TestData forQuestionView(const quiz_of_the_day::TestData& question);
AnswerOptionWithShare forOptionCard(const quiz_of_the_day::Options& option);

}  // namespace quiz_paper_questions
