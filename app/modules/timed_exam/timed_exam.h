#pragma once
// The timed exam: the one header other modules include.
//
//   ExamStore* exam = AppScope::of(widget)->get<ExamStore>();   // the app-wide exam store
//   exam->disposeStore(); exam->setData(questions, "McqExam");
//
// Also the pieces every timed attempt shares: the answer record's status analysis and writer
// rules, the exam countdown and the per-question time tracker.
#include <QCoroTask>
#include <QVariant>

#include "app/models/exam_ans_model.h"
#include "app/modules/timed_exam/store/countdown_timer.h"
#include "app/modules/timed_exam/store/exam_launch.h"
#include "app/modules/timed_exam/store/exam_palette_model.h"
#include "app/modules/timed_exam/store/exam_store.h"
#include "app/modules/timed_exam/store/exam_type_rules.h"
#include "app/modules/timed_exam/store/hms_text.h"
#include "app/modules/timed_exam/store/question_status.h"
#include "app/modules/timed_exam/store/time_tracker.h"

class QWidget;

namespace timed_exam {

// Opens the timed exam over `context` (the route "testExams" opens the same screen from route
// arguments); completes when the exam screen has closed.
QCoro::Task<QVariant> openExamScreen(QWidget* context, ExamLaunch launch);

}  // namespace timed_exam
