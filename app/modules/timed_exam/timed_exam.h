#pragma once
// The timed exam: the one header other modules include.
//
//   ExamStore* exam = AppScope::of(widget)->get<ExamStore>();   // the app-wide exam store
//   exam->disposeStore(); exam->setData(questions, "McqExam");
//
// Also the pieces every timed attempt shares: the answer record's status analysis and writer
// rules, the exam countdown and the per-question time tracker; and the host of a section-wise
// attempt with the keep that lets it be continued (SectionedAttemptHost, SectionedAttemptKeep),
// and the warm-up on past errors that the mock briefings offer (SectionWarmupProvider).
#include <QCoroTask>
#include <QVariant>
#include <functional>

#include "app/widgets/kit_color.h"

#include "app/models/exam_ans_model.h"
#include "app/modules/timed_exam/store/countdown_timer.h"
#include "app/modules/timed_exam/store/custom_analysis_refresher.h"
#include "app/modules/timed_exam/store/exam_launch.h"
#include "app/modules/timed_exam/store/exam_palette_model.h"
#include "app/modules/timed_exam/store/exam_store.h"
#include "app/modules/timed_exam/store/exam_type_rules.h"
#include "app/modules/timed_exam/store/held_test_submissions.h"
#include "app/modules/timed_exam/store/hms_text.h"
#include "app/modules/timed_exam/store/instruction_rules.h"
#include "app/modules/timed_exam/store/question_status.h"
#include "app/modules/timed_exam/store/remaining_time_notifier.h"
#include "app/modules/timed_exam/store/sectioned_attempt_keep.h"
#include "app/modules/timed_exam/store/test_start_rules.h"
#include "app/modules/timed_exam/store/time_tracker.h"
#include "app/modules/timed_exam/view/kept_test_report_opener.h"
#include "app/modules/timed_exam/view/mock_exit_dialog_provider.h"
#include "app/modules/timed_exam/view/question_look.h"
#include "app/modules/timed_exam/view/section_warmup.h"
#include "app/modules/timed_exam/view/sectioned_attempt_host.h"

class QWidget;
struct AnswerOptionWithShare;
struct AttemptViewMakers;

namespace timed_exam {

// Opens the timed exam over `context` (the route "testExams" opens the same screen from route
// arguments); completes when the exam screen has closed.
QCoro::Task<QVariant> openExamScreen(QWidget* context, ExamLaunch launch);

// The attempt views other timed attempts reuse, made by functions so that a store of another
// module can include this header without widget headers.
// The stem of a question as the timed exam shows it (text, images, tables).
QWidget* createQuestionView(const test_data::TestData& question, QWidget* parent);
// The same in another screen's look (sizes, pictures; see QuestionLook).
QWidget* createQuestionView(const test_data::TestData& question, const QuestionLook& look, QWidget* parent);
// One option card; `chosen` draws it selected, a click or Enter runs `onTap`.
QWidget* createOptionCard(const AnswerOptionWithShare& option, bool chosen, std::function<void()> onTap, QWidget* parent);
// An option card's text and picture in another screen's look.
void setOptionLook(QWidget* card, const QuestionLook& look);
// The tag an option card's picture goes by (its address unless set).
void setOptionHeroTag(QWidget* card, const QString& tag);
void setOptionChosen(QWidget* card, bool chosen);
// The chosen option card in a feature's own fill, border and text colours.
void setOptionChosenLook(QWidget* card, ColorRole fill, ColorRole border, ColorRole text);
bool optionChosen(const QWidget* card);
// The question and option views above, as the answering body of a timed attempt makes and
// reuses them.
AttemptViewMakers examViewMakers();
// The briefing before a mock (overview, rules to confirm, "Start Exam" running `start`).
QWidget* createMockBriefing(const TestExamPaperListModel& paper, std::function<void()> start, QWidget* parent);
void setBriefingLoading(QWidget* briefing, bool loading);
// The rows of the timed test's status key, each state drawn as the exam's palette cell of that
// state, for instructions of other timed attempts to show the same key.
QList<QWidget*> createStatusKeyRows(QWidget* parent);
// A modal loading box with no way out; close it with kit_host::close(box).
QWidget* openLoadingBox(QWidget* context);
// The classic palette drawer over `host` (made afresh, so it loads the attempt's palette as it is
// now). A tap on a question pushes "practicetestExams" for a practice, else "testExams", at that
// question, with no time left carried along; the drawer is deleted once it closes.
QWidget* openQuestionPallet(QWidget* host, const TestExamPaperListModel& paper, const QString& userExamId, bool isPracticeExam);

}  // namespace timed_exam
