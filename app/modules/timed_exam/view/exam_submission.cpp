#include "app/modules/timed_exam/view/exam_submission.h"

#include <QCoroTimer>
#include <algorithm>
#include <chrono>
#include <memory>

#include "app/api_service/api_service.h"
#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/exam_report/exam_report.h"
#include "app/modules/test_store/test_store.h"
#include "app/modules/timed_exam/store/countdown_timer.h"
#include "app/modules/timed_exam/store/custom_analysis_refresher.h"
#include "app/modules/timed_exam/store/exam_store.h"
#include "app/modules/timed_exam/store/exam_type_rules.h"
#include "app/modules/timed_exam/store/held_test_submissions.h"
#include "app/modules/timed_exam/store/question_status.h"
#include "app/modules/timed_exam/view/exam_screen_content.h"
#include "app/modules/timed_exam/view/kept_test_report_opener.h"
#include "app/modules/timed_exam/view/submission_summary_dialog.h"
#include "app/shell/navigator.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/loading_box.h"

namespace content = exam_screen_content;

namespace {
namespace exam_submission_detail {

QCoro::Task<void> ignoreReportRoute(QCoro::Task<QVariant> opened) { co_await std::move(opened); }

// What the student reads while a test's submission goes: the answers are safe whatever the
// server does, so the wait is never a bare spinner.
// How long a mock's submission is waited for before the mock's page opens without its report.
constexpr int kFirstTryWaitMs = 12000;
constexpr int kFirstTryPollMs = 50;

QString mockSubmittingText() { return QStringLiteral("Submitting your mock…"); }

QString submittingText() {
    return QStringLiteral("Submitting your test… Your answers are kept on this device until the server has them.");
}

}  // namespace exam_submission_detail
}  // namespace

using namespace exam_submission_detail;

ExamSubmission::ExamSubmission(QWidget* screen, const ExamLaunch& launch, QPointer<ExamStore> store, QPointer<AttemptEngineServices> services,
                               Host host)
    : QObject(screen), screen_(screen), launch_(launch), store_(std::move(store)), services_(std::move(services)), host_(std::move(host)) {}

QCoro::Task<void> ExamSubmission::openSummary() {
    if (!store_) co_return;
    // The counts are taken once, when the summary opens.
    auto holder = std::make_shared<QPointer<SubmissionSummaryDialog>>();
    SubmissionSummaryDialog::Props props;
    props.timeLeft = host_.timeText();
    const QList<test_data::TestData>& questions = store_->questionList();
    const int onScreen = store_->currentQuestionIndex();
    const QString shownId = onScreen >= 0 && onScreen < questions.size() ? questions.at(onScreen).sId.value_or(QString()) : QString();
    props.rows = content::summaryRows(countEachQuestionOnce(store_->ansList(), int(questions.size()), shownId));
    props.buttons = content::summaryButtons(launch_.type, props.timeLeft);
    props.busy = [self = QPointer<ExamSubmission>(this)] { return !self || !self->store_ || self->store_->isLoading(); };
    props.onSubmit = [self = QPointer<ExamSubmission>(this), holder] {
        if (self) startTask(QStringLiteral("ExamSubmission.summarySubmit"), self->submitFromSummary(*holder));
    };
    auto* dialog = new SubmissionSummaryDialog(props);
    *holder = dialog;
    // The exam's time runs on while the summary is read, and the summary says so.
    if (CountdownTimer* countdown = host_.countdown ? host_.countdown() : nullptr)
        connect(countdown, &CountdownTimer::timeTextChanged, dialog, &SubmissionSummaryDialog::setTimeLeft);
    auto shown = SubmissionSummaryDialog::show(screen_, dialog);
    co_await std::move(shown);
}

QCoro::Task<void> ExamSubmission::refreshAfterSubmit() {
    QPointer<ExamSubmission> self(this);
    auto* tests = AppScope::find<TestCategoryStore>(screen_);
    if (launch_.type == QLatin1String("McqExam") && tests) {
        const QString sid = launch_.paper && launch_.paper->sid ? *launch_.paper->sid : launch_.id;
        auto refresh = tests->onExamAttemptList(sid);
        co_await std::move(refresh);
    }
    // The bookmark and custom types refresh the analysis of their own test only; without a test
    // id there is nothing of the student's to refresh (another test's analysis would be).
    static const QStringList customTypes{QStringLiteral("McqBookmark"), QStringLiteral("MockBookmark"), QStringLiteral("Custom")};
    if (!customTypes.contains(launch_.type) || launch_.customTestId.isEmpty()) co_return;
    if (auto* refresher = AppScope::find<CustomAnalysisRefresher>(screen_))
        refresher->refreshCustomAnalysis(launch_.type, launch_.customTestId, launch_.isAllQSolve);
}

QCoro::Task<void> ExamSubmission::submit() {
    QPointer<ExamSubmission> self(this);
    if (!store_) co_return;
    store_->setSubmit(true);
    const qint64 used = host_.timeUsed ? host_.timeUsed() : -1;
    host_.stopCountdown();
    host_.saveCurrent();
    if (used >= 0) store_->settleTimeUsed(used);
    if (services_) {
        try {
            services_->engine().finalizeForSubmit();
        } catch (const std::exception& e) {
            qCDebug(lcTimedExam) << "finalize:" << e.what();
        }
    }
    if (launch_.type == QLatin1String("MockExam")) {
        // Every unsaved answer goes first; a submitted mock is never offered for resume. The
        // student is told at once that the hand-in has begun: on a slow server the answers alone
        // can take seconds.
        const bool timeUp = host_.timeText && exam_type_rules::parseHmsToSeconds(host_.timeText()) < 1;
        mockHandIn_ = MockHandIn{timeUp, used, false};
        QWidget* box = showLoadingDialog(screen_, mockSubmittingText());
        auto save = store_->onAnsSave();
        co_await std::move(save);
        if (!self) co_return;
        // With time left the mock is kept, answers and all, rather than handed in without the
        // answers the server refused; once its time is up it goes as the server holds it.
        const int refused = store_ ? store_->refusedCount() : 0;
        if (refused > 0 && !timeUp) {
            mockHandIn_.reset();
            kit_host::close(box);
            co_return leaveWithRefusedAnswers();
        }
        auto* tests = AppScope::find<TestCategoryStore>(screen_);
        bool delivered = false;
        if (services_) {
            auto sending = sendMockSubmission(timeUp, used, tests);
            services_->sessions().completeSession();
            startTask(QStringLiteral("MockExamLock.release"), services_->mockExamLock().release());
            delivered = co_await std::move(sending);
            if (!self) co_return;
        }
        kit_host::close(box);
        if (tests) startTask(QStringLiteral("onAllExamAttemptList"), tests->onAllExamAttemptList(launch_.id));
        const int questions = store_ ? int(store_->questionList().size()) : 0;
        const bool scored = store_ && exam_type_rules::hasEnoughToScore(content::answeredOf(analyzeQuestionStatus(store_->ansList(), questions)), questions);
        host_.tearDown();
        if (!screen_->isVisible()) co_return;
        // A result without the refused answers is not shown as the student's.
        openMockDetail(delivered && scored && refused == 0);
        if (refused > 0) tellHandedInWithout(refused);
        else if (!delivered && services_) tellStillHandingIn();
        co_return;
    }
    QWidget* box = launch_.type == QLatin1String("McqExam") ? showLoadingDialog(screen_, submittingText()) : showLoadingDialog(screen_);
    auto save = store_->onAnsSave();
    const bool saved = co_await std::move(save);
    if (!self) co_return;
    if ((launch_.type == QLatin1String("McqExam") || isKeptTest()) && answersRefused()) {
        kit_host::close(box);
        co_return leaveWithRefusedAnswers();
    }
    if (launch_.type == QLatin1String("McqExam")) {
        auto submitted = submitTest(saved, used);
        const bool delivered = co_await std::move(submitted);
        if (!self) co_return;
        if (!delivered) {
            kit_host::close(box);
            co_return leaveUndelivered(saved);
        }
    } else {
        auto handIn = handInKeptTest(used);
        const KeptHandIn outcome = co_await std::move(handIn);
        if (!self) co_return;
        if (outcome == KeptHandIn::refused) {
            kit_host::close(box);
            co_return leaveRefusedHandIn(used);
        }
        // The server has the hand-in, or the device holds it: either way it is no longer paused.
        if (services_) services_->sessions().completeSession();
        if (outcome == KeptHandIn::held) {
            kit_host::close(box);
            co_return leaveHeldCustomTest();
        }
    }
    auto refresh = refreshAfterSubmit();
    co_await std::move(refresh);
    if (!self) co_return;
    kit_host::close(box);
    host_.tearDown();
    if (!screen_->isVisible()) co_return;
    if (launch_.returnsResult) {
        if (Navigator* nav = Navigator::of(screen_)) nav->pop(QVariant(true));
        co_return;
    }
    if (launch_.type == QLatin1String("McqExam")) co_return openTestReport();
    if (openKeptTestReport()) co_return;
    const bool bookmarkType = launch_.type != QLatin1String("MasterTest");
    host_.closeScreens(bookmarkType ? 3 : 2);
}

QCoro::Task<void> ExamSubmission::submitFromSummary(QPointer<SubmissionSummaryDialog> dialog) {
    QPointer<ExamSubmission> self(this);
    if (!store_) co_return;
    const qint64 used = host_.timeUsed ? host_.timeUsed() : -1;
    store_->setSubmit(true);
    host_.stopCountdown();
    if (launch_.type == QLatin1String("MockExam")) {
        // The same finalisation as every other ending: the last answer and any unsaved one go
        // out before the attempt is left, and the attempt is no longer offered for resume.
        if (dialog) kit_host::close(dialog, true);
        auto submit = this->submit();
        co_await std::move(submit);
        co_return;
    }
    QWidget* box = launch_.type == QLatin1String("McqExam") ? showLoadingDialog(screen_, submittingText()) : showLoadingDialog(screen_);
    host_.saveCurrent();
    if (used >= 0) store_->settleTimeUsed(used);
    if (services_) {
        // A test the student made ends its session once its hand-in is taken (below).
        if (launch_.type != QLatin1String("McqExam") && !isKeptTest()) services_->sessions().completeSession();
        startTask(QStringLiteral("MockExamLock.release"), services_->mockExamLock().release());
    }
    auto save = store_->onAnsSave();
    const bool saved = co_await std::move(save);
    if (!self) co_return;
    if ((launch_.type == QLatin1String("McqExam") || isKeptTest()) && answersRefused()) {
        kit_host::close(box);
        if (dialog) kit_host::close(dialog, true);
        co_return leaveWithRefusedAnswers();
    }
    if (launch_.type == QLatin1String("McqExam")) {
        auto submitted = submitTest(saved, used);
        const bool delivered = co_await std::move(submitted);
        if (!self) co_return;
        if (!delivered) {
            kit_host::close(box);
            if (dialog) kit_host::close(dialog, true);
            co_return leaveUndelivered(saved);
        }
    } else {
        auto handIn = handInKeptTest(used);
        const KeptHandIn outcome = co_await std::move(handIn);
        if (!self) co_return;
        if (outcome != KeptHandIn::handedIn) {
            kit_host::close(box);
            if (dialog) kit_host::close(dialog, true);
            if (outcome == KeptHandIn::refused) co_return leaveRefusedHandIn(used);
            if (services_) services_->sessions().completeSession();
            co_return leaveHeldCustomTest();
        }
        if (services_ && isKeptTest()) services_->sessions().completeSession();
    }
    auto refresh = refreshAfterSubmit();
    co_await std::move(refresh);
    if (!self) co_return;
    kit_host::close(box);
    if (dialog) kit_host::close(dialog, true);
    host_.tearDown();
    if (!screen_->isVisible()) co_return;
    if (openKeptTestReport()) co_return;
    host_.closeScreens(launch_.type == QLatin1String("MasterTest") ? 1 : 2);
}

// The server freezes a test's answers when it is submitted: the submission goes only once every
// answer is there. One that cannot go now is held (answers and submission are sent later) and
// the attempt is no longer offered for resuming; answers the server refused stay in the
// resumable session instead, so nothing is lost.
QCoro::Task<bool> ExamSubmission::submitTest(bool answersKept, qint64 used) {
    QPointer<ExamSubmission> self(this);
    bool delivered = false;
    int waiting = 0;
    // The server could not take the last answers a moment ago: sending the queue and the
    // submission now would only make the student wait for each of their tries. The submission
    // is held at once; it goes after its answers once the server is back.
    const bool serverAway = store_ && store_->lastSaveOutcome() == AnswerBatchOutcome::queued;
    if (answersKept && serverAway) {
        if (auto* held = AppScope::find<HeldTestSubmissions>(screen_)) held->hold(launch_.userexamId, launch_.id);
        if (services_) services_->sessions().completeSession();
        co_return false;
    }
    if (answersKept) {
        // Answers the queue holds go first (online, at once); what the store handed to the
        // queue is there, so the queue's count of this attempt's answers is what still waits.
        auto flush = HeldTestSubmissions::flushAnswersOf(launch_.userexamId);
        waiting = co_await std::move(flush);
        if (!self) co_return false;
    }
    if (answersKept && waiting == 0) {
        // The report screen the student sees next reads the analysis, which does not submit, so
        // without this call the attempt stays open on the server (no rank, no history).
        // The time its clock ran goes with it: the report's time taken is the time the attempt
        // ran, never one read against a limit the clock did not run on.
        auto submitted = HeldTestSubmissions::submitOnServerWithClock(launch_.userexamId, used);
        delivered = co_await std::move(submitted);
        if (!self) co_return delivered;
    }
    if (delivered || answersKept) {
        if (!delivered)
            if (auto* held = AppScope::find<HeldTestSubmissions>(screen_)) held->hold(launch_.userexamId, launch_.id);
        if (services_) services_->sessions().completeSession();
    }
    co_return delivered;
}

bool ExamSubmission::isKeptTest() const {
    return launch_.type == QLatin1String("Custom") || launch_.type == QLatin1String("McqBookmark") || launch_.type == QLatin1String("MockBookmark");
}

// A custom module's test is handed in by asking for its report, a test of bookmarks by reading
// its test's attempts again: until then the server holds the attempt open (a paused one stays
// unjudged). The hand-in freezes the answers, so it waits for the ones the offline queue still
// holds: held, it follows them once the server takes them. A custom test's carries the time its
// clock ran: an answer whose save is still on its way would otherwise leave its question's time
// out of the report. A hand-in the server refuses leaves the attempt as it was, to be handed in
// again from its analysis page or resumed.
QCoro::Task<ExamSubmission::KeptHandIn> ExamSubmission::handInKeptTest(qint64 used) {
    if (!isKeptTest() || launch_.userexamId.isEmpty()) co_return KeptHandIn::handedIn;
    const bool custom = launch_.type == QLatin1String("Custom");
    // A test of bookmarks without its test names nothing of the student's to read again.
    if (!custom && launch_.customTestId.isEmpty() && !launch_.isAllQSolve) co_return KeptHandIn::handedIn;
    QPointer<HeldTestSubmissions> held = AppScope::find<HeldTestSubmissions>(screen_);
    auto handIn = custom ? HeldTestSubmissions::handInCustomTest(held, launch_.userexamId, launch_.customTestId, used)
                         : HeldTestSubmissions::handInBookmarkTest(held, launch_.userexamId, launch_.type, launch_.customTestId, launch_.isAllQSolve);
    const HeldTestSubmissions::CustomHandIn outcome = co_await std::move(handIn);
    if (outcome.held) co_return KeptHandIn::held;
    co_return outcome.handedIn ? KeptHandIn::handedIn : KeptHandIn::refused;
}

void ExamSubmission::leaveHeldCustomTest() {
    QWidget* below = screen_->parentWidget();
    host_.tearDown();
    if (!screen_->isVisible()) return;
    if (below)
        startTask(QStringLiteral("ExamSubmission.heldNotice"),
                  BottomToast::showSnackBar(below, HeldTestSubmissions::customNotice(), AppTokens::warning(below), 6000));
    host_.closeToItsPage();
}

void ExamSubmission::leaveRefusedHandIn(qint64 used) {
    if (!screen_->isVisible()) return host_.tearDown();
    if (openKeptTestReport(false, used)) return;
    host_.tearDown();
    host_.closeToItsPage();
}

bool ExamSubmission::answersRefused() const { return refusedAnswers() > 0; }

int ExamSubmission::refusedAnswers() const {
    if (!store_) return 0;
    if (store_->refusedCount() > 0) return store_->refusedCount();
    // A test the student made sends its answers in one batch: one the server refused leaves
    // every answer in it unsent, and a hand-in now would be judged without them.
    if (isKeptTest() && store_->lastSaveOutcome() == AnswerBatchOutcome::rejected) return store_->unsavedCount() - store_->queuedCount();
    return 0;
}

QString ExamSubmission::refusedAnswersNotice(int count, bool mock) {
    if (mock)
        return QStringLiteral("The server did not accept %1 of your answers, so this mock was not handed in. It stays in progress with them.")
            .arg(count);
    return QStringLiteral("The server did not accept %1 of your answers, so this test was not handed in. It stays paused with them.")
        .arg(count);
}

QString ExamSubmission::handedInWithoutNotice(int count) {
    return QStringLiteral("Time is up: this mock was handed in without %1 of your answers, which the server did not accept.").arg(count);
}

QString ExamSubmission::stillHandingInNotice() {
    return QStringLiteral("Your mock is being handed in: the server has not answered yet. Its page shows the result once the server has it.");
}

// The server has not answered the hand-in in time: the mock's page opens meanwhile, and the
// student is not left to take its attempt list for the outcome.
void ExamSubmission::tellStillHandingIn() {
    QWidget* host = Navigator::of(screen_);
    if (host)
        startTask(QStringLiteral("ExamSubmission.stillHandingIn"),
                  BottomToast::showSnackBar(host, stillHandingInNotice(), AppTokens::warning(host), 6000));
}

// Over the navigator, which outlives the exam and the page changes that follow it.
void ExamSubmission::tellHandedInWithout(int count) {
    QWidget* host = Navigator::of(screen_);
    if (host)
        startTask(QStringLiteral("ExamSubmission.handedInWithout"),
                  BottomToast::showSnackBar(host, handedInWithoutNotice(count), AppTokens::warning(host), 6000));
}

// The answers the server refused would be missing from the result the student is shown as theirs:
// the test's page shows the attempt paused instead, and says why.
void ExamSubmission::leaveWithRefusedAnswers() {
    const int refused = refusedAnswers();
    qCWarning(lcTimedExam) << "hand-in withheld:" << refused << "answers refused by the server";
    QWidget* below = screen_->parentWidget();
    host_.tearDown();
    if (!screen_->isVisible()) return;
    if (below)
        startTask(QStringLiteral("ExamSubmission.refusedNotice"),
                  BottomToast::showSnackBar(below, refusedAnswersNotice(refused, launch_.type == QLatin1String("MockExam")), AppTokens::warning(below), 6000));
    host_.closeToItsPage();
}

// Back on the test's page without a report: it shows the attempt as waiting (or, when the
// answers could not be kept, as paused with them).
void ExamSubmission::leaveUndelivered(bool answersKept) {
    QWidget* below = screen_->parentWidget();
    host_.tearDown();
    if (!screen_->isVisible()) return;
    if (answersKept && below)
        startTask(QStringLiteral("ExamSubmission.heldNotice"), BottomToast::showSnackBar(below, HeldTestSubmissions::notice(), AppTokens::warning(below), 6000));
    host_.closeScreens(1);
}

// A submitted test shows its report over the test's hub: the exam took the instruction page's
// place, so the hub is the page beneath it, and back from the report lands there.
void ExamSubmission::openTestReport() {
    Navigator* nav = Navigator::of(screen_);
    if (!nav) return;
    const QVariantMap args{{exam_report::kPaperKey, launch_.paper ? QVariant::fromValue(*launch_.paper) : QVariant()},
                           {exam_report::kUserExamIdKey, launch_.userexamId}};
    nav->pop();
    startTask(QStringLiteral("examReportScreen"), ignoreReportRoute(nav->pushNamed(exam_report::kReportRoute, args)));
}

// A test the student made shows the report of the attempt just handed in, over the page it was
// started from: the exam gives way, and so does the instruction page beneath it when the test
// was started there (a resumed test sits on the page it was resumed from).
bool ExamSubmission::openKeptTestReport(bool handedIn, qint64 used) {
    auto* opener = AppScope::find<KeptTestReportOpener>(screen_);
    Navigator* nav = Navigator::of(screen_);
    if (!opener || !nav || exam_type_rules::rulesFor(launch_.type).exitDialog != exam_type_rules::ExitDialog::keptTest) return false;
    const KeptTestReportOpener::Submitted submitted{launch_.type,       launch_.customTestId, launch_.isAllQSolve, launch_.userexamId,
                                                    launch_.examName, handedIn,             used};
    host_.closeToItsPage();
    if (QWidget* over = nav->topPage()) opener->openReport(over, submitted);
    return true;
}

// The server closes the attempt, which ranks it and lists it among the mock's attempts; the
// queue keeps the submission until the server has it, and the mock's attempt list is read again
// once it is delivered. The student waits for the first try only (a few seconds at most): its
// outcome decides whether the attempt's report can open now or the mock's page shows the attempt
// as waiting.
QCoro::Task<void> ExamSubmission::keepMockHandInAtClose() {
    if (!mockHandIn_ || mockHandIn_->stored || !services_ || launch_.userexamId.isEmpty()) co_return;
    // Stopped for refused answers, the mock stays in progress with them, as it would on screen.
    if (store_ && store_->refusedCount() > 0 && !mockHandIn_->timeUp) co_return;
    mockHandIn_->stored = true;
    auto enqueued = services_->pendingSubmissions().enqueue(launch_.id, submissionPayload(mockHandIn_->timeUp, mockHandIn_->used),
                                                            launch_.userexamId);
    services_->sessions().completeSession();
    co_await std::move(enqueued);
}

QCoro::Task<bool> ExamSubmission::sendMockSubmission(bool timeUp, qint64 used, TestCategoryStore* tests) {
    QPointer<ExamSubmission> self(this);
    if (mockHandIn_) mockHandIn_->stored = true;
    QPointer<PendingSubmissionQueue> queue(&services_->pendingSubmissions());
    QPointer<TestCategoryStore> list(tests);
    const QString examId = launch_.id;
    const QString attemptId = launch_.userexamId;
    auto delivered = std::make_shared<QMetaObject::Connection>();
    *delivered = connect(queue, &PendingSubmissionQueue::flushed, queue, [list, examId, delivered](int accepted) {
        if (accepted < 1) return;
        QObject::disconnect(*delivered);
        if (list) startTask(QStringLiteral("onAllExamAttemptList after the submission"), list->onAllExamAttemptList(examId));
    });
    auto enqueued = queue->enqueue(examId, submissionPayload(timeUp, used), attemptId);
    co_await std::move(enqueued);
    // The row tells how the try went: gone once the server has it, kept with a try (or a hold)
    // counted when it did not; a queue that is not sending (signed out, offline) keeps it as it was.
    for (int waited = 0; self && queue && waited < kFirstTryWaitMs; waited += kFirstTryPollMs) {
        const QList<PendingMockSubmission> rows = queue->rows();
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const PendingMockSubmission& r) { return r.sessionId == attemptId; });
        if (row == rows.end()) co_return true;
        if (row->attempts > 0 || row->hold != PendingMockSubmission::Hold::none || !queue->isFlushing()) co_return false;
        auto pause = QCoro::sleepFor(std::chrono::milliseconds(kFirstTryPollMs));
        co_await std::move(pause);
    }
    co_return false;
}

// The hand-in says how long the student's clock ran, so the report's time is the one the
// countdown showed (the server cannot know the time the paper took to load or the tour held it).
Json ExamSubmission::submissionPayload(bool timeUp, qint64 used) const {
    Json payload{{"userExam_id", launch_.userexamId.toStdString()}, {"auto_submitted", timeUp}};
    if (timeUp) payload["auto_submit_reason"] = "timer_expired";
    if (used >= 0) payload["time_used_seconds"] = used;
    return payload;
}

// The submitted mock's detail page takes the place of the screen under the exam (its
// instruction screen), so back from there does not lead into the finished attempt. A submission
// the server has, with enough answers to be scored, opens the attempt's report over that page,
// the same report as the page's "Analysis" of the attempt; back from it lands on the mock's page.
void ExamSubmission::openMockDetail(bool withReport) {
    Navigator* nav = Navigator::of(screen_);
    if (!nav) return;
    const QVariantMap args = content::mockDetailArguments(launch_);
    const QVariantMap report{{exam_report::kPaperKey, launch_.paper ? QVariant::fromValue(*launch_.paper) : QVariant()},
                             {exam_report::kUserExamIdKey, launch_.userexamId}};
    // The mock's page below is drawn afresh with the attempt handed in; a mock resumed over
    // another page (the home, the MCQ bank, a list) keeps that page under its mock's page.
    const QStringList names = nav->routeNames();
    const bool overItsPage = names.size() >= 3 && names.at(names.size() - 2) == QLatin1String("allselecttestlist");
    nav->pop();
    auto opened = overItsPage ? nav->pushReplacementNamed(QStringLiteral("allselecttestlist"), args)
                              : nav->pushNamed(QStringLiteral("allselecttestlist"), args);
    startTask(QStringLiteral("allselecttestlist"), ignoreReportRoute(std::move(opened)));
    if (withReport && launch_.paper) startTask(QStringLiteral("examReportScreen"), ignoreReportRoute(nav->pushNamed(exam_report::kReportRoute, report)));
}
