#pragma once
#include <QList>

#include "app/models/exam_ans_model.h"

// The answers of the practice in progress, one entry per question in first-answer order, and the
// bookkeeping of which entries the server already has.
namespace practice_answers {

// Keeps `answer`: a new question is appended as given; a question answered again has its entry
// replaced in place by the answer, unsaved (it goes with the next batch even when unchanged).
void record(QList<ExamAnsModel>& answers, ExamAnsModel answer);

// The entries not yet accepted, in list order.
QList<ExamAnsModel> unsaved(const QList<ExamAnsModel>& answers);

// After a batch was accepted: each sent answer's entry becomes saved, unless the student
// answered that question again while the batch was on its way (that newer answer stays unsaved
// and goes with the next batch). Answers whose question left the list are skipped.
void markSaved(QList<ExamAnsModel>& answers, const QList<ExamAnsModel>& sent);

}  // namespace practice_answers
