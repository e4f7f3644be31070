#pragma once
// The timed exam: the one header other modules include.
//
//   ExamStore* exam = AppScope::of(widget)->get<ExamStore>();   // the app-wide exam store
//   exam->disposeStore(); exam->setData(questions, "McqExam");
//
// Also the pieces every timed attempt shares: the answer record's status analysis and writer
// rules, the exam countdown and the per-question time tracker.
#include "app/models/exam_ans_model.h"
#include "app/modules/timed_exam/store/countdown_timer.h"
#include "app/modules/timed_exam/store/exam_palette_model.h"
#include "app/modules/timed_exam/store/exam_store.h"
#include "app/modules/timed_exam/store/exam_type_rules.h"
#include "app/modules/timed_exam/store/question_status.h"
#include "app/modules/timed_exam/store/time_tracker.h"
