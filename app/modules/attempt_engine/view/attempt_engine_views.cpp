// The views of the attempt engine as other modules open them (declared in attempt_engine.h).
#include <algorithm>
#include <QPointer>
#include <memory>
#include <QTimer>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/attempt_engine/store/attempt_log.h"
#include "app/modules/attempt_engine/store/ignore_result.h"
#include "app/modules/attempt_engine/store/paused_session_resumer.h"
#include "app/modules/attempt_engine/store/server_section_clock.h"
#include "app/modules/attempt_engine/view/exam_engine_feed.h"
#include "app/modules/attempt_engine/view/paused_exam_banner.h"
#include "app/modules/attempt_engine/view/paused_session_resume_card.h"
#include "app/modules/attempt_engine/view/paused_sessions_sheet.h"
#include "app/modules/attempt_engine/view/resume_confirm_dialog.h"
#include "app/modules/attempt_engine/view/resume_navigation.h"
#include "app/modules/attempt_engine/view/resume_prompt_sheet.h"
#include "app/modules/attempt_engine/view/stored_sessions_follower.h"
#include "app/services/session/sign_in_session.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/attempt/exit_confirm_dialog.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_host.h"

namespace attempt_engine {

namespace {

QString signedInStudent() { return Preferences::instance().getString(QStringLiteral("user_id")).value_or(QString()).trimmed(); }

// A practice, a custom test or a module's attempt offered at launch opens as the home's paused
// row opens it (its own screen, its own arguments), in the next event-loop turn (true); what
// that path cannot open it says, as the row does.
QCoro::Task<bool> resumeAsListed(QPointer<QWidget> home, AttemptEngineServices* services, McqSessionState session) {
    auto steps = services->resumer().resume(session, resume_navigation::questionStore(home));
    const ResumeOutcome outcome = co_await std::move(steps);
    if (!home) co_return false;
    if (outcome.kind == ResumeOutcome::Kind::route) {
        QTimer::singleShot(0, home, [home, outcome] {
            if (home) resume_navigation::open(home, outcome.routeName, outcome.arguments);
        });
        co_return true;
    }
    if (outcome.kind == ResumeOutcome::Kind::openElsewhere) {
        QTimer::singleShot(0, home, [home] {
            if (home) sayOpenElsewhere(home);
        });
        co_return false;
    }
    const QString message = SessionResumeService::noRouteMessage(session);
    qCInfo(lcAttempt).noquote() << SessionResumeService::noRouteLogLine(session);
    QTimer::singleShot(0, home, [home, message] {
        if (home) startTask(QStringLiteral("SessionResumeService.noRoute"),
                            BottomToast::showSnackBar(home, message, AppTokens::danger(home), BottomToast::kReadMs));
    });
    co_return false;
}

// Prepares the paper when the route needs it, then opens the session's launch route in the
// next event-loop turn (true); without a route, says where to resume it instead.
QCoro::Task<bool> navigateForResume(QPointer<QWidget> home, AttemptEngineServices* services, McqSessionState session) {
    if (services && services->sessions().openInAnotherWindow(session.sessionId)) {
        QTimer::singleShot(0, home, [home] {
            if (home) sayOpenElsewhere(home);
        });
        co_return false;
    }
    // The offer was read earlier: another window may have gone on with the attempt since.
    if (services) session = services->sessions().freshest(session);
    if (services && !SessionResumeService::hasLaunchRoute(session)) {
        auto resumed = resumeAsListed(home, services, session);
        co_return co_await std::move(resumed);
    }
    std::optional<TestExamPaperListModel> paper;
    if (SessionResumeService::launchRouteNeedsPaper(session) && home) {
        auto hydrate = SessionResumeService::hydrate(resume_navigation::questionStore(home), SessionResumeService::savedPaper(session),
                                                     session.mockExamId.value_or(QString()));
        paper = co_await std::move(hydrate);
    }
    if (!home) co_return false;
    const std::optional<ResumeRoute> route = SessionResumeService::launchRoute(session, paper);
    if (route) {
        QTimer::singleShot(0, home, [home, route = *route] {
            if (home) resume_navigation::open(home, route.name, route.arguments);
        });
        co_return true;
    }
    qCInfo(lcAttempt).noquote() << SessionResumeService::noRouteLogLine(session);
    const QString message = SessionResumeService::noRouteMessage(session);
    QTimer::singleShot(0, home, [home, message] {
        if (home) startTask(QStringLiteral("SessionResumeService.noRoute"),
                            BottomToast::showSnackBar(home, message, AppTokens::danger(home), 6000));
    });
    co_return false;
}

}  // namespace

AttemptFeed* createAttemptFeed(ExamEngine& engine, QObject* parent) { return new ExamEngineFeed(engine, parent); }

QWidget* createPausedExamBanner(QWidget* parent) { return new PausedExamBanner(parent); }

QWidget* createContinueCard(const McqSessionState& session, std::function<void()> onDismiss, QWidget* parent) {
    // The resume needs the card itself as its context, known only once it is made.
    auto card = std::make_shared<QPointer<QWidget>>();
    auto resume = [card, session] {
        QPointer<QWidget> context = *card;
        if (context)
            startTask(QStringLiteral("continue card resume"),
                      ignoreResult(navigateForResume(context, resume_navigation::services(context), session)));
    };
    *card = new PausedSessionCard(session, resume, std::move(onDismiss), parent);
    return card->data();
}

void followStoredSessions(QWidget* view, std::function<void()> reload) {
    if (AttemptEngineServices* services = resume_navigation::services(view))
        new StoredSessionsFollower(services->sessions(), view, std::move(reload));
}

QWidget* createPausedSessionCard(const McqSessionState& session, std::function<void()> onResume, QWidget* parent) {
    return new PausedSessionResumeCard(session, std::move(onResume), parent);
}

QCoro::Task<void> showPausedSessionsSheet(QWidget* context) {
    auto shown = PausedSessionsSheet::show(context);
    co_await std::move(shown);
}

QCoro::Task<bool> refusedAtPauseLimit(QWidget* context) {
    QPointer<QWidget> at(context);
    AttemptEngineServices* services = resume_navigation::services(context);
    if (!services) co_return false;
    const int kept = int(services->sessions().listResumable().size());
    if (kept < McqSessionPersistence::kMaxResumable) co_return false;
    auto shown = ExitConfirmDialog::show(context, ExitConfirmDialog::pauseLimitTexts(kept, McqSessionPersistence::kMaxResumable));
    const QVariant answer = co_await std::move(shown);
    if (at && answer.isValid() && answer.toBool()) startTask(QStringLiteral("PausedSessionsSheet"), showPausedSessionsSheet(at));
    co_return true;
}

QCoro::Task<bool> confirmDiscardPaused(QWidget* context, McqSessionState session) {
    auto asked = PausedSessionsSheet::askDiscard(context, std::move(session));
    co_return co_await std::move(asked);
}

namespace {
// A timed mock whose clock has run out: it has been handed in, so it has results, not a resume.
bool handedInMock(const McqSessionState& session) {
    return McqSessionPersistence::clockRanOut(session) && !PausedSessionResumer::isPracticeMock(session);
}
}  // namespace

QCoro::Task<bool> checkOnAppLaunch(QWidget* homeWidget) {
    QPointer<QWidget> home(homeWidget);
    AttemptEngineServices* services = resume_navigation::services(homeWidget);
    SignInSession& signIn = SignInSession::instance();
    const QString student = signedInStudent();
    // Signed out by the server (its refusal came before the home's first frame): the sign-in
    // pages are on their way over the home, and a session opened now would be worked in while
    // nothing can reach the server. The same student is offered it after signing in again.
    if (services && signIn.hasEnded()) {
        services->resume().deferLaunchCheck(signIn.heldOwner().isEmpty() ? student : signIn.heldOwner());
        co_return false;
    }
    if (!services || !services->resume().claimLaunchCheck(student)) co_return false;
    // A mock whose clock ran out while the program was closed was handed in as the listing met
    // it: it is offered as it stood, so the student learns its time expired and sees its results.
    QList<McqSessionState> offered = services->sessions().listResumable();
    offered += services->resume().takeHandedIn();
    // A mock that went on over the pause limit has no kept session, only its note: it is still
    // the attempt to go on with (its answers are on the server), ahead of the older paused tests.
    for (const McqSessionState& noted : services->sessions().runningUnkeptMocks())
        if (std::none_of(offered.begin(), offered.end(), [&noted](const McqSessionState& s) { return s.sessionId == noted.sessionId; }))
            offered.append(noted);
    std::optional<McqSessionState> candidate = SessionResumeService::pickLaunchCandidate(offered);
    if (!candidate || !home) co_return false;
    // A strict sectioned mock runs on the server's clock: the prompt tells the time the exam
    // will give, not what the device last counted.
    if (!handedInMock(*candidate)) {
        auto clocked = server_section_clock::withServerClock(&services->sessions(), *candidate);
        candidate = co_await std::move(clocked);
        if (!home) co_return false;
        if (signIn.hasEnded()) {
            services->resume().deferLaunchCheck(signIn.heldOwner().isEmpty() ? student : signIn.heldOwner());
            co_return false;
        }
    }
    // The refusal may come while the sheet is up: the sheet gives way to the sign-in, unanswered.
    auto ended = std::make_shared<bool>(false);
    const QMetaObject::Connection endWatch = QObject::connect(&signIn, &SignInSession::ended, home, [home, ended] {
        *ended = true;
        if (home)
            if (auto* sheet = home->window()->findChild<ResumePromptSheet*>()) kit_host::close(sheet, QVariant());
    });
    auto prompt = ResumePromptSheet::show(home, *candidate);
    const std::optional<bool> answer = co_await std::move(prompt);
    QObject::disconnect(endWatch);
    if (*ended || signIn.hasEnded()) {
        services->resume().setPendingResume(std::nullopt);
        services->resume().deferLaunchCheck(signIn.heldOwner().isEmpty() ? student : signIn.heldOwner());
        co_return false;
    }
    if (answer == true && handedInMock(*candidate)) {
        services->resume().setPendingResume(std::nullopt);
        if (!home) co_return false;
        const QVariantMap report = PausedSessionResumer::ranOutReportArguments(*candidate, candidate->mockExamId.value_or(QString()));
        QTimer::singleShot(0, home, [home, report] {
            if (home) resume_navigation::open(home, QStringLiteral("mastertestreportscreen"), report);
        });
        co_return true;
    }
    if (answer == true) {
        services->resume().setPendingResume(*candidate);
        if (!home) co_return false;
        auto navigate = navigateForResume(home, services, *candidate);
        co_return co_await std::move(navigate);
    }
    services->resume().setPendingResume(std::nullopt);
    if (answer == false) {
        try {
            services->sessions().completeSession();
        } catch (...) {
        }
    }
    co_return false;
}

QCoro::Task<bool> showMockConflictDialog(QWidget* context, MockClaimResult result) {
    auto asked = ResumeConfirmDialog::ask(context, {ResumeConfirmDialog::Layout::inline_, QStringLiteral("devices"),
                                                    &AppTokens::accent, QStringLiteral("Mock in progress elsewhere"),
                                                    MockExamClaimService::conflictText(result), QStringLiteral("Transfer here"),
                                                    QStringLiteral("Cancel"), false});
    const std::optional<bool> answer = co_await std::move(asked);
    co_return answer == true;
}

void sayOpenElsewhere(QWidget* context) {
    if (!context) return;
    startTask(QStringLiteral("open elsewhere message"),
              BottomToast::showSnackBar(context, ResumeOutcome::openElsewhereMessage(), AppTokens::warning(context), BottomToast::kReadMs));
}

QCoro::Task<bool> retakeAndOpen(QWidget* contextWidget, QString examId, QString title, RetakeKind kind, QString mainId) {
    QPointer<QWidget> context(contextWidget);
    AttemptEngineServices* services = resume_navigation::services(contextWidget);
    if (!services) co_return false;
    auto start = services->retakes().startPracticeRetake(examId, title, kind, mainId);
    const std::optional<RetakeResult> result = co_await std::move(start);
    if (!result || !context || !context->isVisible()) co_return false;
    co_return resume_navigation::open(context, result->routeName, result->arguments);
}

}  // namespace attempt_engine
