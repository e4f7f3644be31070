/*
 * Builds the More sheet as a set of callbacks and runs what the student picks. Each callback holds
 * a guarded pointer to the screen and does nothing once the screen is gone. Copy, share and report
 * look up the current question again when tapped, while the annotation entries keep the question
 * the sheet was opened on. Work that waits for a sheet or an answer runs in small coroutines
 * started through startTask; they take their arguments by value, so the data outlives the function
 * that started them.
 */
#include "app/modules/shared_attempt/view/attempt_question_actions.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/shared_attempt/store/attempt_screen_state.h"
#include "app/modules/shared_attempt/store/attempt_solution_form.h"
#include "app/modules/shared_attempt/store/question_actions_api.h"
#include "app/modules/shared_attempt/view/shared_attempt_screen.h"
#include "app/modules/shared_attempt/view/why_wrong_sheet.h"
#include "app/modules/solutions/solutions.h"
#include "app/services/annotations/solution_annotation_service.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/highlight_manager_sheet.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/shared_views/listen_action.h"
#include "app/widgets/shared_views/share_helpers.h"
#include "app/widgets/sticky_notes_sheet.h"

namespace {
namespace attempt_question_actions_detail {

using ScreenPtr = QPointer<SharedAttemptScreen>;

// The question actions answer with a short snack bar of two seconds.
constexpr qint64 kActionSnackMs = 2000;
// The colour comes as a function rather than a value, so it is looked up for this screen at the
// moment the bar is shown.
void actionSnack(QWidget* screen, const QString& text, QColor (*fill)(const QObject*)) {
    startTask(QStringLiteral("attempt snack bar"), BottomToast::showSnackBar(screen, text, fill(screen), kActionSnackMs));
}

QCoro::Task<void> runWhyWrong(ScreenPtr screen, QString questionId, QPointer<QuestionActionsApi> api) {
    auto asked = WhyWrongSheet::show(screen, questionId, api);
    co_await std::move(asked);
}

QCoro::Task<void> runMore(ScreenPtr screen, SolutionQuestion question, solutions::QuestionToolActions actions) {
    auto shown = solutions::showQuestionTools(screen, std::move(question), std::move(actions));
    co_await std::move(shown);
}

// A missing service is thrown into the same catch as a failed request, so both end in the one
// "Could not enrol" bar. The screen may close during the wait, so the pointer is tested again
// before either bar is shown.
QCoro::Task<void> runEnrol(ScreenPtr screen, QPointer<QuestionActionsApi> api, QString questionId) {
    try {
        if (!api) throw std::runtime_error("no review queue");
        auto asked = api->enrollManual(questionId);
        const bool enrolled = co_await std::move(asked);
        // False is no failure: the question was already queued, so that answer gets the success
        // colour too.
        if (screen) actionSnack(screen, enrolled ? QStringLiteral("Added to Error Book") : QStringLiteral("Already in queue"), &AppTokens::success);
    } catch (const std::exception&) {
        if (screen) actionSnack(screen, QStringLiteral("Could not enrol — try again"), &AppTokens::danger);
    }
}

QCoro::Task<void> runAskFaculty(ScreenPtr screen, SolutionQuestion question) {
    auto shown = solutions::askFaculty(screen, std::move(question));
    co_await std::move(shown);
}

QCoro::Task<void> runReport(ScreenPtr screen, QString displayId, QString questionId, QString attemptId) {
    auto shown = solutions::reportIssue(screen, std::move(displayId), std::move(questionId), QStringLiteral("Question"), std::move(attemptId));
    co_await std::move(shown);
}

QCoro::Task<void> runShare(ScreenPtr screen, QString text) {
    auto shared = ShareHelpers::shareOrCopy(screen, std::move(text), QStringLiteral("Question"));
    co_await std::move(shared);
}

// An action of the sheet that runs only while the screen is still there.
std::function<void()> whileOpen(ScreenPtr self, void (*action)(SharedAttemptScreen*)) {
    // The lambda keeps its own copy of the guarded pointer, which turns null when the screen is
    // destroyed; the action itself can then take a plain, non-null pointer.
    return [self, action] {
        if (self) action(self);
    };
}

// Sticky notes and highlights live in the annotation service, per question of this collection.
void addAnnotationActions(solutions::QuestionToolActions& actions, ScreenPtr self, const AttemptQuestion& q) {
    auto* annotations = AppScope::find<solution_annotation::AnnotationService>(self);
    // Without the service or an id both entries stay unset, since notes and highlights are looked
    // up by collection and question id.
    if (!annotations || q.id.isEmpty()) return;
    QPointer<solution_annotation::AnnotationService> svc(annotations);
    const QString id = q.id;
    const QString explanation = q.explanation;
    actions.onStickyNotes = [self, svc, id] {
        if (!self || !svc) return;
        // The sheet's Draw hands over to annotate mode (or back out of it).
        auto toggle = [self] {
            // The mode is read at the tap, not when the sheet opened, so the flip starts from
            // whatever the mode is by then.
            if (self) self->state().setAnnotating(!self->state().annotating());
        };
        startTask(QStringLiteral("attempt sticky notes"),
                  StickyNotesSheet::show(self, svc, self->collection(), id, self->state().annotating(), toggle));
    };
    actions.onManageHighlights = [self, svc, id, explanation] {
        if (self && svc)
            startTask(QStringLiteral("attempt manage highlights"), HighlightManagerSheet::show(self, svc, self->collection(), id, explanation));
    };
}

// Error Book, faculty and report need the question's id on the server.
void addServerActions(solutions::QuestionToolActions& actions, ScreenPtr self) {
    actions.onErrorBook = whileOpen(self, &attempt_question_actions::enrolCurrent);
    actions.onAskFaculty = [self] {
        if (self) startTask(QStringLiteral("attempt ask faculty"), runAskFaculty(self, attempt_solution_form::toSolutionQuestion(self->bundle())));
    };
    actions.onReport = [self] {
        // The question is fetched again because the bundle may have changed since the sheet
        // opened; a closed screen and a bundle without a current question both give null and end
        // here. The bundle's session id goes along as the attempt id.
        const AttemptQuestion* cur = self ? self->bundle().current() : nullptr;
        if (cur) startTask(QStringLiteral("attempt report"), runReport(self, cur->mcqDisplayId, cur->id, self->bundle().sessionId));
    };
}

}  // namespace attempt_question_actions_detail
}  // namespace

namespace attempt_question_actions {

using namespace attempt_question_actions_detail;

void openMore(SharedAttemptScreen* screen) {
    const AttemptQuestion* q = screen->bundle().current();
    if (!q) return;
    ScreenPtr self(screen);
    solutions::QuestionToolActions actions;
    actions.onDiscuss = whileOpen(self, &openDiscussion);
    // Bookmarking is offered only where the host supplied a hook for it; otherwise the entry stays
    // unset.
    if (screen->bundle().callbacks.onToggleBookmark)
        actions.onBookmark = [self] {
            if (self) self->act([self](const AttemptBundle& b) { self->state().toggleBookmark(b); });
        };
    // This test decides at opening time which entries the sheet gets, so a question without an id
    // still has discuss, copy, share and listen.
    if (!q->id.isEmpty()) addServerActions(actions, self);
    addAnnotationActions(actions, self, *q);
    actions.onCopy = whileOpen(self, &copyCurrent);
    actions.onShare = [self] {
        const AttemptQuestion* cur = self ? self->bundle().current() : nullptr;
        if (cur) startTask(QStringLiteral("attempt share"), runShare(self, AttemptScreenState::shareText(*cur)));
    };
    actions.onListen = whileOpen(self, &listenCurrent);
    // The callbacks are moved into the task, so every entry has to be set before this line.
    startTask(QStringLiteral("attempt more"), runMore(self, attempt_solution_form::toSolutionQuestion(screen->bundle()), std::move(actions)));
}

void openDiscussion(SharedAttemptScreen* screen) {
    const AttemptQuestion* q = screen->bundle().current();
    if (!q || q->id.isEmpty()) return;
    kit_host::openRoute(screen, QStringLiteral("discussionThread"),
                        QVariantMap{{QStringLiteral("questionId"), q->id}, {QStringLiteral("mcqDisplayId"), q->mcqDisplayId}});
}

void enrolCurrent(SharedAttemptScreen* screen) {
    const AttemptQuestion* q = screen->bundle().current();
    if (!q || q->id.isEmpty()) return;
    // The id is copied into the coroutine, so the request does not depend on `q`, which points
    // into a bundle that may be replaced meanwhile.
    startTask(QStringLiteral("attempt enrol"), runEnrol(screen, AppScope::find<QuestionActionsApi>(screen), q->id));
}

void copyCurrent(SharedAttemptScreen* screen) {
    const AttemptQuestion* q = screen->bundle().current();
    if (!q) return;
    QGuiApplication::clipboard()->setText(AttemptScreenState::shareText(*q));
    actionSnack(screen, QStringLiteral("Copied"), &AppTokens::success);
}

// A question without an explanation says so instead of reading nothing.
void listenCurrent(SharedAttemptScreen* screen) {
    const AttemptQuestion* q = screen->bundle().current();
    if (!q) return;
    // An explanation of nothing but spaces or line breaks trims to empty and counts as none.
    if (q->explanation.trimmed().isEmpty()) return actionSnack(screen, QStringLiteral("No explanation to read out yet"), &AppTokens::ink);
    startTask(QStringLiteral("attempt listen"), listen_action::toggle(screen, q->explanation));
}

void askWhyWrong(SharedAttemptScreen* screen) {
    // Visibility is tested before the id is taken from the state, so a call on a hidden screen
    // leaves the pending question for a later one. Swapping the two would use it up without
    // showing the sheet.
    if (!screen->isVisible()) return;
    const std::optional<QString> id = screen->state().takeWhyWrongQuestion();
    if (!id) return;
    startTask(QStringLiteral("attempt why wrong"), runWhyWrong(screen, *id, AppScope::find<QuestionActionsApi>(screen)));
}

}  // namespace attempt_question_actions
