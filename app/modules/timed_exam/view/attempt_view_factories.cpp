// The timed exam's views as other attempts make them (see timed_exam.h).
#include "app/modules/timed_exam/timed_exam.h"
#include "app/modules/timed_exam/view/exam_option_card.h"
#include "app/modules/timed_exam/view/loading_box.h"
#include "app/modules/timed_exam/view/question_widget.h"
#include "app/modules/timed_exam/view/redesigned_instruction_screen.h"
#include "app/widgets/image_loader.h"

namespace timed_exam {

QWidget* createQuestionView(const test_data::TestData& question, QWidget* parent) {
    return new QuestionWidget(question, ContentEnv{ImageLoader::of(parent), nullptr}, parent);
}

QWidget* createOptionCard(const AnswerOptionWithShare& option, bool chosen, std::function<void()> onTap, QWidget* parent) {
    return new ExamOptionCard(option, chosen, std::move(onTap), ContentEnv{ImageLoader::of(parent), nullptr}, parent);
}

void setOptionChosen(QWidget* card, bool chosen) {
    if (auto* c = qobject_cast<ExamOptionCard*>(card)) c->setChosen(chosen);
}

bool optionChosen(const QWidget* card) {
    const auto* c = qobject_cast<const ExamOptionCard*>(card);
    return c && c->chosen();
}

QWidget* createMockBriefing(const TestExamPaperListModel& paper, std::function<void()> start, QWidget* parent) {
    return new RedesignedInstructionScreen(paper, std::move(start), parent);
}

void setBriefingLoading(QWidget* briefing, bool loading) {
    if (auto* b = qobject_cast<RedesignedInstructionScreen*>(briefing)) b->setLoading(loading);
}

QWidget* openLoadingBox(QWidget* context) { return showLoadingDialog(context); }

}  // namespace timed_exam
