#pragma once
#include "app/core/app_export.h"
// The attempt engine and MCQ session persistence: the one header other modules include.
//
// Screens reach the services through the app scope:
//     AttemptEngineServices* attempts = AppScope::of(this)->get<AttemptEngineServices>();
//     attempts->engine().startNewAttempt(...);           // timed attempts
//     attempts->sessions().startSession(session);         // saved MCQ sessions
//     auto resumed = attempts->resume().consumePendingResume();
// The views below are made by functions, so a store of another module can include this header
// without widget headers.
#include <QCoroTask>
#include <functional>

#include "app/modules/attempt_engine/store/attempt_engine_services.h"
#include "app/modules/attempt_engine/store/continue_session_item.h"
#include "app/modules/attempt_engine/store/app_lifecycle.h"
#include "app/modules/attempt_engine/store/close_saves.h"
#include "app/modules/attempt_engine/store/daily_review_recorder.h"
#include "app/modules/attempt_engine/store/daily_review_service.h"
#include "app/modules/attempt_engine/store/exam_engine.h"
#include "app/modules/attempt_engine/store/exam_state.h"
#include "app/modules/attempt_engine/store/local_exam_storage.h"
#include "app/modules/attempt_engine/store/local_notifier.h"
#include "app/modules/attempt_engine/store/mcq_session_persistence.h"
#include "app/modules/attempt_engine/store/mcq_session_state.h"
#include "app/modules/attempt_engine/store/mcq_session_sync.h"
#include "app/modules/attempt_engine/store/mock_exam_claim_service.h"
#include "app/modules/attempt_engine/store/paused_session_resumer.h"
#include "app/modules/attempt_engine/store/pending_submission_queue.h"
#include "app/modules/attempt_engine/store/practice_session_service.h"
#include "app/modules/attempt_engine/store/resume_meta.h"
#include "app/modules/attempt_engine/store/resume_question_store.h"
#include "app/modules/attempt_engine/store/resume_question_store.h"
#include "app/modules/attempt_engine/store/retake_service.h"
#include "app/modules/attempt_engine/store/server_time_sync.h"
#include "app/modules/attempt_engine/store/session_health.h"
#include "app/modules/attempt_engine/store/session_hold.h"
#include "app/modules/attempt_engine/store/session_lock_service.h"
#include "app/modules/attempt_engine/store/session_resume_service.h"
#include "app/modules/attempt_engine/store/smart_resume_service.h"
#include "app/modules/attempt_engine/store/srs_daily_reminder_service.h"
#include "app/modules/attempt_engine/store/srs_service.h"

class AttemptFeed;
class QObject;
class QWidget;

namespace attempt_engine {

// The running timed attempt of `engine` as the shared attempt views read it (the header's
// progress and save indicator, the skip nudge, the section overlay).
APP_EXPORT AttemptFeed* createAttemptFeed(ExamEngine& engine, QObject* parent = nullptr);

// Holds `save` in `saves` while `screen` lives and has `screen`'s window wait for the held saves
// when it is asked to close (the close box, Alt+F4, the system menu): the window closes once they
// have finished, or after `CloseSaves::kLimitMs`.
APP_EXPORT void keepOnWindowClose(QWidget* screen, CloseSaves& saves, CloseSaves::Save save);

// The paused exam banner for the top of the MCQ bank tab (takes no space while nothing is paused).
APP_EXPORT QWidget* createPausedExamBanner(QWidget* parent = nullptr);
// One saved session as a card of a "continue" strip (the MCQ bank home): a press resumes it
// where it stopped through the launch route of its kind; its close icon runs `onDismiss`.
APP_EXPORT QWidget* createContinueCard(const McqSessionState& session, std::function<void()> onDismiss, QWidget* parent = nullptr);
// Keeps `view`, a list of paused sessions, on the stored records: `reload` runs when they change
// while the view is on screen, or when it is next shown after they changed. Nothing without the
// attempt services in the view's scope; call it once the view is in its scope (on first show).
APP_EXPORT void followStoredSessions(QWidget* view, std::function<void()> reload);
// One paused session as a card with its "Resume" button (the button runs `onResume`).
APP_EXPORT QWidget* createPausedSessionCard(const McqSessionState& session, std::function<void()> onResume, QWidget* parent = nullptr);
// The sheet of paused sessions with the used slots; completes when it closes.
APP_EXPORT QCoro::Task<void> showPausedSessionsSheet(QWidget* context);
// The sheet's question before a paused session is discarded ("Discard this paused exam?"):
// true only when the student confirms.
APP_EXPORT QCoro::Task<bool> confirmDiscardPaused(QWidget* context, McqSessionState session);
// A start whose screen would be refused a paused copy (as many sessions as the limit allows are
// already kept) and would then close: it says so here ("You've hit the pause limit", "Manage"
// opening the paused sessions sheet) and answers true, so the start stops before the server
// holds an attempt that nothing could ever reach. False, saying nothing, when a start may go on.
APP_EXPORT QCoro::Task<bool> refusedAtPauseLimit(QWidget* context);
// The launch-time resume prompt: at most once per run, offers the most important interrupted
// test or mock (the home screen calls it after its first frame). Completes once the offer is
// answered, true when the student chose to resume and the session's page is about to open.
APP_EXPORT QCoro::Task<bool> checkOnAppLaunch(QWidget* home);
// The dialog for a mock held by another device; true when the student chose "Transfer here".
APP_EXPORT QCoro::Task<bool> showMockConflictDialog(QWidget* context, MockClaimResult result);
// Tells the student, over the window of `context`, that the session they asked for is open in
// another window, for long enough to read where to carry on. Every place that offers a resume
// says it this one way.
APP_EXPORT void sayOpenElsewhere(QWidget* context);
// Sets up a practice retake and opens its screen; false when it could not be set up.
APP_EXPORT QCoro::Task<bool> retakeAndOpen(QWidget* context, QString examId, QString title, RetakeKind kind, QString mainId = QString());

}  // namespace attempt_engine
