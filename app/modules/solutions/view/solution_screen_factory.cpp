// The solution screen as other modules make it (declared in solutions.h).
#include "app/modules/solutions/solutions.h"
#include <QPointer>
#include <QVBoxLayout>

#include "app/api_service/exam_analytics_api.h"
#include "app/core/task_starter.h"
#include "app/api_service/question_discussion_api.h"
#include "app/modules/solutions/store/question_report.h"
#include "app/modules/solutions/view/ai_insights_card.h"
#include "app/modules/solutions/view/ai_insights_panel.h"
#include "app/widgets/insight_cards/concise_explanation_panel.h"
#include "app/modules/solutions/view/question_insight_cards.h"
#include "app/modules/solutions/view/ask_faculty_sheet.h"
#include "app/modules/solutions/view/behavioral_insights_card.h"
#include "app/modules/solutions/view/concept_progress_card.h"
#include "app/modules/solutions/view/explanation_card.h"
#include "app/modules/solutions/view/lookup_sheet.h"
#include "app/modules/solutions/view/options_card.h"
#include "app/modules/solutions/view/result_strip.h"
#include "app/modules/solutions/view/related_section.h"
#include "app/modules/solutions/view/question_tools_sheet.h"
#include "app/modules/solutions/view/report_issue_sheet.h"
#include "app/modules/solutions/view/report_question_dialog.h"
#include "app/modules/solutions/view/shared_solution_screen.h"
#include "app/widgets/shared_views/app_feedback.h"
#include "app/widgets/shared_views/share_helpers.h"

namespace solutions {

QWidget* createSolutionScreen(SolutionReviewBundle bundle, int initialIndex, std::function<void()> onBack, QWidget* parent) {
    return new SharedSolutionScreen(std::move(bundle), initialIndex, std::move(onBack), parent);
}

// The braces fill the panel's Inputs by position, so this order must follow the member order of
// that struct. Two swapped values of the same type would still compile.
QWidget* createAiInsightsPanel(const AiInsightsPanelInputs& in, ContentEnv env, QWidget* parent) {
    AiInsightsPanel::Inputs inputs{in.enrichment, in.correctOptionKey, in.selectedOptionKey, in.questionId, in.sourceLabel, in.padding};
    return AiInsightsPanel::make(inputs, env, parent);
}

// Returns null when AiInsightsCard::make gives no card for the question, so callers must check the
// result before adding it to a layout. The annotation target is set only on a card that exists.
QWidget* createAiInsightsCard(const SolutionQuestion& question, const QString& collection, ContentEnv env, QWidget* parent) {
    AiInsightsCard* card = AiInsightsCard::make(question, env, parent);
    if (card) card->setAnnotationTarget(collection, question.questionId);
    return card;
}

QWidget* createOptionsCard(const SolutionQuestion& question, double trapThreshold, ContentEnv env, QWidget* parent) {
    return new OptionsCard(question, trapThreshold, env, parent);
}

QWidget* createResultStrip(const SolutionQuestion& question, QWidget* parent) { return new ResultStrip(question, parent); }

// The card starts in the original mode with an empty change handler, so a switch of mode is not
// reported to the caller. createSolutionPanel passes both through instead.
QWidget* createExplanationCard(const SolutionQuestion& question, const QString& collection, ContentEnv env, double fontScale, QWidget* parent) {
    return new ExplanationCard(question, collection, ExplanationMode::original, {}, env, fontScale, parent);
}

std::optional<Json> enrichmentOf(const Json& questionRecord) { return AiInsightsPanel::enrichmentOf(questionRecord); }

// The long form comes as a function that takes a parent and returns a widget, not as a finished
// widget, and is moved into the panel together with the text.
QWidget* createConciseExplanationPanel(QString concise, std::function<QWidget*(QWidget*)> longForm, ContentEnv env, QMargins padding, QWidget* parent) {
    return new ConciseExplanationPanel(std::move(concise), std::move(longForm), env, padding, parent);
}

QWidget* createQuestionInsightCards(QuestionInsightCardsInputs in, QWidget* parent) {
    // Also filled by position, so a member added to or moved within QuestionInsightCards::Inputs
    // needs the same change here. The inputs arrive by value, which lets the strings and lists be
    // moved out without touching the caller's copy.
    QuestionInsightCards::Inputs inputs{std::move(in.questionId), std::move(in.mcqDisplayId), std::move(in.optionKeys), std::move(in.optionTexts),
                                        std::move(in.selectedOption), in.mockContext, std::move(in.userExamId), in.timeTag};
    return new QuestionInsightCards(std::move(inputs), parent);
}

// Stacks the insight parts in one column: AI insights, behaviour, concept progress, the caller's
// own widget, the explanation and the related section. The first two are left out when their make
// function returns null, so the column can begin with the concept progress.
QWidget* createSolutionPanel(const SolutionQuestion& question, SolutionPanelOptions options, QWidget* parent) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("SolutionPanel"));
    auto* col = new QVBoxLayout(panel);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(12);
    const ContentEnv env;
    if (auto* ai = AiInsightsCard::make(question, env, panel)) {
        ai->setAnnotationTarget(options.collection, question.questionId);
        col->addWidget(ai);
    }
    if (auto* behaviour = BehavioralInsightsCard::make(question, panel)) col->addWidget(behaviour);
    col->addWidget(new ConceptProgressCard(panel));
    if (options.between) {
        // The caller's widget becomes a child of the panel and is deleted with it, so the caller
        // must not delete it or keep a plain pointer beyond the panel's life.
        options.between->setParent(panel);
        col->addWidget(options.between);
    }
    col->addWidget(new ExplanationCard(question, options.collection, options.mode, std::move(options.onModeChanged), env, options.fontScale, panel));
    // The related section is looked up by question id, so a question without one ends at the
    // explanation.
    if (!question.questionId.isEmpty())
        col->addWidget(new RelatedSection(options.collection, question.questionId, question.topicName.value_or(QString()), panel));
    return panel;
}

// The handlers are copied one by one under their names, so the two structs need not share an
// order. A handler added to QuestionToolActions reaches the sheet only with a line of its own
// here.
QCoro::Task<void> showQuestionTools(QWidget* context, SolutionQuestion question, QuestionToolActions a) {
    QuestionToolsSheet::Actions actions;
    actions.onBookmark = std::move(a.onBookmark);
    actions.onErrorBook = std::move(a.onErrorBook);
    actions.onAskFaculty = std::move(a.onAskFaculty);
    actions.onReport = std::move(a.onReport);
    actions.onStickyNotes = std::move(a.onStickyNotes);
    actions.onManageHighlights = std::move(a.onManageHighlights);
    actions.onListen = std::move(a.onListen);
    actions.onDiscuss = std::move(a.onDiscuss);
    actions.onCopy = std::move(a.onCopy);
    actions.onShare = std::move(a.onShare);
    auto shown = QuestionToolsSheet::show(context, std::move(question), std::move(actions));
    co_await std::move(shown);
}

namespace {
namespace solution_hooks_detail {
// The service lives in this frame for as long as its request runs.
QCoro::Task<FacultyDoubtService::Result> submitDoubtFromHook(DoubtCategory category, QString text, QString displayId, QString id) {
    const FacultyDoubtService service;
    auto sent = service.submit(category, std::move(text), std::move(displayId), std::move(id));
    // Awaiting in this coroutine matters: handing back the inner task directly would end the
    // frame, and the service with it, before the request had finished.
    co_return co_await std::move(sent);
}
// Arguments by value: the coroutines outlive the dialog's sender that starts them.
QCoro::Task<void> sendReportFromHook(question_report::Draft draft, QString questionId, QString attemptId) {
    const ExamAnalyticsApi api;
    // An empty attempt id is sent as no attempt at all, so the server call never gets an empty
    // string for it.
    auto sent = api.reportQuestion(draft.details, questionId, draft.reasonCode,
                                   attemptId.isEmpty() ? std::nullopt : std::optional<QString>(attemptId));
    // Nothing is caught here, so an exception from the request would pass on to whoever awaits
    // this task.
    co_await std::move(sent);
}
QCoro::Task<void> postReportFromHook(question_report::Draft draft, QString questionId) {
    const QuestionDiscussionApi api;
    // This route takes no attempt id: a report that ends up in the discussion carries the question
    // id and what fallbackPost makes of the draft.
    auto posted = api.createPost(questionId, question_report::fallbackPost(draft));
    co_await std::move(posted);
}
}  // namespace solution_hooks_detail
}  // namespace

void openTextLookup(QWidget* context, QString title, QString prompt, QString excerpt) {
    // LookupSheet::show wants the prompt and excerpt before the title, while this function takes
    // the title first. All three are strings, so a mix-up would compile unnoticed. The task is
    // only started here, and the caller does not wait for the sheet.
    startTask(QStringLiteral("text lookup"), LookupSheet::show(context, prompt, excerpt, title, LookupSheet::coachAsk(context)));
}

QCoro::Task<void> askFaculty(QWidget* context, SolutionQuestion q) {
    if (q.questionId.isEmpty()) co_return;
    // The stem goes to the sheet with its HTML stripped. The question is a by-value parameter, so
    // it stays valid while this coroutine is suspended.
    auto shown = AskFacultySheet::show(context, q.mcqDisplayId, q.questionId, ShareHelpers::stripHtml(q.questionText),
                                       &solution_hooks_detail::submitDoubtFromHook);
    co_await std::move(shown);
}

QCoro::Task<void> reportQuestion(QWidget* context, QString questionId, QString attemptId) {
    if (questionId.isEmpty()) co_return;
    // The screen can be destroyed while the dialog is open. The guarded pointer then turns null,
    // where the plain one would dangle after the await.
    QPointer<QWidget> screen(context);
    // The report goes from the dialog, to the question's discussion when the report itself
    // fails; the student is thanked only when the server took one of them.
    auto asked = ReportQuestionDialog::show(context, [questionId, attemptId](question_report::Draft draft) {
        // The ids are copied again into both inner senders, so neither depends on the outer lambda
        // still existing when it runs.
        return question_report::deliver(
            std::move(draft),
            [questionId, attemptId](question_report::Draft d) { return solution_hooks_detail::sendReportFromHook(std::move(d), questionId, attemptId); },
            [questionId](question_report::Draft d) { return solution_hooks_detail::postReportFromHook(std::move(d), questionId); });
    });
    const bool taken = co_await std::move(asked);
    if (screen && taken) AppFeedback::success(screen, QStringLiteral("Report submitted — thanks!"));
}

QCoro::Task<void> reportIssue(QWidget* context, QString mcqDisplayId, QString questionId, QString questionSource, QString userExamId) {
    // One of the two ids is enough: a blank question id with display id "Q12" opens the sheet,
    // while two blank ones end here. Trimming serves only this test; the ids are passed on as they
    // came.
    if (questionId.trimmed().isEmpty() && mcqDisplayId.trimmed().isEmpty()) co_return;
    auto shown = ReportIssueSheet::show(context, std::move(mcqDisplayId), std::move(questionId), std::move(questionSource), std::move(userExamId));
    co_await std::move(shown);
}

}  // namespace solutions
