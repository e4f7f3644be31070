// The timed exam's views as other attempts make them (see timed_exam.h).
#include "app/modules/timed_exam/timed_exam.h"
#include "app/widgets/attempt/attempt_view_makers.h"
#include "app/modules/timed_exam/view/exam_option_card.h"
#include "app/widgets/loading_box.h"
#include "app/modules/timed_exam/view/question_pallet.h"
#include "app/modules/timed_exam/view/question_widget.h"
#include "app/modules/timed_exam/view/redesigned_instruction_screen.h"
#include "app/modules/timed_exam/view/test_instruction_views.h"
#include "app/widgets/image_loader.h"
#include "app/widgets/kit_host.h"

namespace timed_exam {

// The image loader is looked up from `parent`, so the parent passed decides which loader the
// question's content uses.
QWidget* createQuestionView(const test_data::TestData& question, QWidget* parent) {
    return new QuestionWidget(question, ContentEnv{ImageLoader::of(parent), nullptr}, parent);
}

QWidget* createQuestionView(const test_data::TestData& question, const QuestionLook& look, QWidget* parent) {
    return new QuestionWidget(question, ContentEnv{ImageLoader::of(parent), nullptr}, look, parent);
}

// Callers hold cards as plain QWidget pointers, so the setters here cast first. A null pointer or
// a widget of another class makes the cast null, and the call does nothing.
void setOptionLook(QWidget* card, const QuestionLook& look) {
    if (auto* c = qobject_cast<ExamOptionCard*>(card)) c->setQuestionLook(look);
}

void setOptionHeroTag(QWidget* card, const QString& tag) {
    if (auto* c = qobject_cast<ExamOptionCard*>(card)) c->setHeroTag(tag);
}

QWidget* createOptionCard(const AnswerOptionWithShare& option, bool chosen, std::function<void()> onTap, QWidget* parent) {
    return new ExamOptionCard(option, chosen, std::move(onTap), ContentEnv{ImageLoader::of(parent), nullptr}, parent);
}

void setOptionChosen(QWidget* card, bool chosen) {
    if (auto* c = qobject_cast<ExamOptionCard*>(card)) c->setChosen(chosen);
}

// The three roles are taken by value and moved into one look, so fill, border and text always
// change together.
void setOptionChosenLook(QWidget* card, ColorRole fill, ColorRole border, ColorRole text) {
    if (auto* c = qobject_cast<ExamOptionCard*>(card)) c->setChosenLook({std::move(fill), std::move(border), std::move(text)});
}

// False also covers a null pointer or a widget that is not an ExamOptionCard, so a false result
// does not prove that the widget is an unchosen card.
bool optionChosen(const QWidget* card) {
    const auto* c = qobject_cast<const ExamOptionCard*>(card);
    return c && c->chosen();
}

// Fills the table through which shared attempt code builds and updates this module's widgets
// without knowing their classes. The make entries create a widget, the show entries put new
// content into one that already exists.
AttemptViewMakers examViewMakers() {
    AttemptViewMakers makers;
    // createQuestionView is overloaded, so its bare name would be ambiguous here; the lambda picks
    // the version without a look.
    makers.makeStem = [](const test_data::TestData& question, QWidget* parent) -> QWidget* { return createQuestionView(question, parent); };
    makers.showStem = [](QWidget* stem, const test_data::TestData& question) {
        if (auto* view = qobject_cast<QuestionWidget*>(stem)) view->setQuestion(question);
    };
    makers.makeCard = [](const AnswerOptionWithShare& option, bool chosen, std::function<void()> onTap, QWidget* parent) -> QWidget* {
        return createOptionCard(option, chosen, std::move(onTap), parent);
    };
    // Only the option and its chosen state are passed on; the tap callback is handed over once, in
    // makeCard.
    makers.showOption = [](QWidget* card, const AnswerOptionWithShare& option, bool chosen) {
        if (auto* c = qobject_cast<ExamOptionCard*>(card)) c->setOption(option, chosen);
    };
    makers.setChosen = setOptionChosen;
    return makers;
}

QWidget* createMockBriefing(const TestExamPaperListModel& paper, std::function<void()> start, QWidget* parent) {
    return new RedesignedInstructionScreen(paper, std::move(start), parent);
}

void setBriefingLoading(QWidget* briefing, bool loading) {
    if (auto* b = qobject_cast<RedesignedInstructionScreen*>(briefing)) b->setLoading(loading);
}

QWidget* openLoadingBox(QWidget* context) { return showLoadingDialog(context); }

// The returned pointer is valid only until the pallet has closed and the event loop has run its
// deferred delete, so a caller that keeps it needs a QPointer.
QWidget* openQuestionPallet(QWidget* host, const TestExamPaperListModel& paper, const QString& userExamId, bool isPracticeExam) {
    QPointer<QWidget> context(host);
    // A paper without a question list gives an empty one, and the range check in `jump` then turns
    // down every position.
    const QList<test_data::TestData> questions = paper.test.value_or(QList<test_data::TestData>());
    // Everything is captured by value because the callback runs after this function has returned.
    // The host is held through a QPointer, so a jump made after its destruction returns early
    // instead of using a dead widget.
    auto jump = [context, paper, userExamId, isPracticeExam, questions](int position) {
        if (!context || position < 0 || position >= questions.size()) return;
        // The question's own number wins over its place in the list: position 4 opens as number 5
        // when the question has none, but as 12 when it carries 12.
        const QVariantMap args{{QStringLiteral("queNo"), questions[position].questionNumber.value_or(position + 1)},
                               {QStringLiteral("testData"), QVariant::fromValue(paper)},
                               {QStringLiteral("userexamId"), userExamId},
                               {QStringLiteral("isPracticeExam"), isPracticeExam},
                               {QStringLiteral("fromPallete"), true}};
        kit_host::openRoute(context, isPracticeExam ? QStringLiteral("practicetestExams") : QStringLiteral("testExams"), args);
    };
    auto* pallet = new QuestionPallet(paper, userExamId, std::move(jump), host);
    pallet->setObjectName(QStringLiteral("QuestionPallet"));
    // Connected before open(), so a close during opening is not missed. The delete is deferred
    // because the signal comes from the pallet itself, whose code may still be running.
    QObject::connect(pallet, &QuestionPallet::closed, pallet, &QObject::deleteLater);
    pallet->open();
    return pallet;
}

// The rows come back in the order of statusKeyRows(); placing them in a layout is left to the
// caller.
QList<QWidget*> createStatusKeyRows(QWidget* parent) {
    QList<QWidget*> rows;
    for (const StatusKeyRow& entry : statusKeyRows()) rows << createStatusRow(entry, parent);
    return rows;
}

}  // namespace timed_exam
