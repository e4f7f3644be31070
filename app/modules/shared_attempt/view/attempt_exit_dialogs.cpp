/*
 * Asks the student about leaving, submitting, the pause limit or text size in coroutines that
 * startTask runs under a name. The entry functions at the bottom pass the screen on as a QPointer,
 * because it can be destroyed while a dialog is open. Each coroutine that acts after its dialog
 * tests that pointer again once the wait is over. Leaving goes through kit_host::maybePop, while
 * submitting completes the session record and calls the host's hook.
 */
#include "app/modules/shared_attempt/view/attempt_exit_dialogs.h"

#include "app/core/task_starter.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/shared_attempt/store/attempt_session_record.h"
#include "app/modules/shared_attempt/view/shared_attempt_screen.h"
#include "app/services/settings/solution_font_scale_pref.h"
#include "app/widgets/attempt/exam_font_scale_views.h"
#include "app/widgets/attempt/exit_confirm_dialog.h"
#include "app/widgets/attempt/submit_confirm_dialog.h"
#include "app/widgets/kit_host.h"

namespace {
namespace attempt_exit_dialogs_detail {

using ScreenPtr = QPointer<SharedAttemptScreen>;

QCoro::Task<void> runLeave(ScreenPtr screen, bool pause) {
    ExitConfirmDialog::Texts texts = pause ? ExitConfirmDialog::pauseTexts() : ExitConfirmDialog::exitTexts();
    // The dialog names the page the student goes back to, where the attempt is offered again.
    if (!screen->bundle().resumePlace.isEmpty())
        texts.message.replace(QStringLiteral("the practice tests screen"), screen->bundle().resumePlace);
    auto asked = ExitConfirmDialog::show(screen, texts);
    const QVariant confirmed = co_await std::move(asked);
    // A dialog closed without an answer gives an empty QVariant, whose toBool() is false, so it
    // counts as staying.
    if (!screen || !confirmed.toBool()) co_return;
    kit_host::maybePop(screen);
}

// The options and the hook are taken by value because the coroutine outlives its caller;
// references into the bundle could dangle by the time the dialog is answered.
QCoro::Task<void> runSubmit(ScreenPtr screen, SubmitConfirmDialog::Options options, std::function<void()> onSubmit,
                            QPointer<AttemptSessionRecord> record) {
    auto asked = SubmitConfirmDialog::show(screen, options);
    const QVariant decided = co_await std::move(asked);
    if (!screen || decided.isNull() || !decided.toBool()) co_return;
    // The record is completed before the host's hook runs. A missing or already deleted record
    // does not stop the submit.
    if (record) record->complete();
    if (onSubmit) onSubmit();
}

QCoro::Task<void> runTextSize(ScreenPtr screen, QPointer<SolutionFontScalePref> pref) {
    auto shown = showFontScaleSheet(screen, pref);
    co_await std::move(shown);
}

// Both answers end in the same pop; a yes only puts the paused sessions sheet before it.
QCoro::Task<void> runPauseLimit(ScreenPtr screen, int paused, int max) {
    auto asked = ExitConfirmDialog::show(screen, ExitConfirmDialog::pauseLimitTexts(paused, max));
    const QVariant manage = co_await std::move(asked);
    if (!screen || !screen->isVisible()) co_return;  // the attempt was left meanwhile
    if (manage.toBool()) {
        auto sheet = attempt_engine::showPausedSessionsSheet(screen);
        co_await std::move(sheet);
        // The sheet is a second wait, so the check made before it no longer holds.
        if (!screen) co_return;
    }
    kit_host::maybePop(screen);
}

SubmitConfirmDialog::Options submitOptions(const AttemptBundle& bundle) {
    SubmitConfirmDialog::Options options;
    options.answered = bundle.answeredCount();
    options.total = int(bundle.questions.size());
    // Without a countdown or a limit the dialog gets 0 seconds for that value.
    options.remainingSeconds = bundle.remainingSeconds.value_or(0);
    options.totalSeconds = bundle.timeLimitSeconds.value_or(0);
    // Mock and section keep their own mode; any other, practice included, is submitted as an exam.
    options.mode = bundle.mode == AttemptMode::mock      ? submit_rules::Mode::mock
                   : bundle.mode == AttemptMode::section ? submit_rules::Mode::section
                                                         : submit_rules::Mode::exam;
    options.sectionLabel = bundle.sectionLabel;
    return options;
}

}  // namespace attempt_exit_dialogs_detail
}  // namespace

namespace attempt_exit_dialogs {

using namespace attempt_exit_dialogs_detail;

void confirmLeave(SharedAttemptScreen* screen, bool pause) {
    startTask(pause ? QStringLiteral("attempt pause") : QStringLiteral("attempt exit"), runLeave(screen, pause));
}

void confirmSubmit(SharedAttemptScreen* screen, QPointer<AttemptSessionRecord> record) {
    const AttemptBundle& bundle = screen->bundle();
    // Counts, times and the hook are read now, so the dialog keeps the values of the moment it was
    // opened.
    startTask(QStringLiteral("attempt submit"), runSubmit(screen, submitOptions(bundle), bundle.callbacks.onSubmit, std::move(record)));
}

void tellPauseLimit(SharedAttemptScreen* screen, int paused, int max) {
    startTask(QStringLiteral("attempt pause limit"), runPauseLimit(screen, paused, max));
}

void openTextSize(SharedAttemptScreen* screen, QPointer<SolutionFontScalePref> pref) {
    startTask(QStringLiteral("attempt text size"), runTextSize(screen, std::move(pref)));
}

}  // namespace attempt_exit_dialogs
