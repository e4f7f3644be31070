#include "app/modules/timed_exam/view/exam_screen.h"
#include "app/modules/timed_exam/view/exam_leave_keys.h"

#include <algorithm>

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/shared_attempt/shared_attempt.h"
#include "app/widgets/attempt/attempt_answer_bar.h"
#include "app/widgets/attempt/attempt_progress_row.h"
#include "app/widgets/attempt/attempt_question_heading.h"
#include "app/widgets/attempt/attempt_question_pane.h"
#include "app/widgets/attempt/once_per_turn.h"
#include "app/modules/timed_exam/timed_exam.h"
#include "app/modules/timed_exam/store/countdown_timer.h"
#include "app/modules/timed_exam/store/exam_store.h"
#include "app/modules/timed_exam/store/exam_type_rules.h"
#include "app/modules/timed_exam/store/hms_text.h"
#include "app/modules/timed_exam/store/question_status.h"
#include "app/modules/timed_exam/store/server_attempt_answers.h"
#include "app/modules/timed_exam/view/exam_answer_recorder.h"
#include "app/modules/timed_exam/view/exam_app_bar.h"
#include "app/modules/timed_exam/view/exam_option_card.h"
#include "app/modules/timed_exam/view/exam_pallet.h"
#include "app/modules/timed_exam/view/exam_pause_dialog.h"
#include "app/modules/timed_exam/view/exam_screen_content.h"
#include "app/modules/timed_exam/view/exam_session_tracker.h"
#include "app/modules/timed_exam/view/exam_submission.h"
#include "app/modules/timed_exam/view/mock_exit_dialog_provider.h"
#include "app/modules/timed_exam/view/question_swipe.h"
#include "app/modules/timed_exam/view/sign_in_again_prompt.h"
#include "app/services/engagement/analytics_service.h"
#include "app/services/handoff/handoff_registry.h"
#include "app/services/settings/exam_font_scale.h"
#include "app/services/sync/offline_queue.h"
#include "app/shell/navigator.h"
#include "app/shell/overlays.h"
#include "app/widgets/attempt/attempt_controls.h"
#include "app/widgets/attempt/exam_desktop_right_panel.h"
#include "app/widgets/attempt/exam_font_scale_views.h"
#include "app/widgets/attempt/exam_keyboard_shortcuts.h"
#include "app/widgets/attempt/exam_timer_chip.h"
#include "app/widgets/attempt/mini_palette_strip.h"
#include "app/widgets/attempt/palette_stats_row.h"
#include "app/widgets/attempt/save_indicator.h"
#include "app/widgets/attempt/submit_confirm_dialog.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/custom_test_cancel_dialog_box.h"
#include "app/widgets/attempt/exit_confirm_dialog.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/mcq_question_pallet.h"

using test_data::TestData;
namespace content = exam_screen_content;

namespace {
namespace exam_screen_detail {

constexpr int kCompactWidth = 1160;
constexpr int kCompactHeight = 670;
constexpr int kWideBody = 1400;
constexpr int kPanelWidth = 320;
constexpr int kMiniPaletteFrom = 5;
constexpr int kEdgeGrab = 16;
constexpr int kEdgeDrag = 48;
// The instruction page a test of bookmarks or a custom test is started on; it opens this screen
// over itself and stays beneath it (until the attempt is left, see closeToItsPage).
constexpr char kKeptTestInstructionRoute[] = "bookmarkInstructionScreen";

}  // namespace exam_screen_detail
}  // namespace

using namespace exam_screen_detail;

ExamScreen::ExamScreen(ExamLaunch launch, QWidget* parent) : QWidget(parent), launch_(std::move(launch)) {
    setObjectName(QStringLiteral("ExamScreen"));
    setAccessibleName(QStringLiteral("Timed exam"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_StyledBackground);
}

ExamScreen::~ExamScreen() { tearDown(); }

ExamStore* ExamScreen::store() const { return store_.data(); }

// ---- start-up ----------------------------------------------------------------------------

void ExamScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    store_ = AppScope::find<ExamStore>(this);
    services_ = AppScope::find<AttemptEngineServices>(this);
    fontScale_ = AppScope::find<ExamFontScale>(this);
    if (!store_) {
        qCWarning(lcTimedExam) << "no exam store in this window";
        return;
    }
    if (services_) {
        feed_ = attempt_engine::createAttemptFeed(services_->engine(), this);
        attempt_engine::keepOnWindowClose(this, services_->closeSaves(), [this] { return keepBeforeClose(); });
    }
    recorder_ = std::make_unique<ExamAnswerRecorder>(launch_, store_, services_);
    connect(&OfflineQueue::instance(), &OfflineQueue::writeRefused, this, [this](const QString& tag, const QString& body) {
        if (recorder_) recorder_->takeBackRefused(tag, body);
    });
    session_ = new ExamSessionTracker(launch_, store_, services_, this);
    buildChrome();
    startTask(QStringLiteral("ExamScreen.init"), init());
}

QCoro::Task<void> ExamScreen::init() {
    QPointer<ExamScreen> self(this);
    // A time limit that names no time (negative, or not "HH:MM:SS") runs no clock: the student is
    // told, and nothing of the attempt starts.
    if (!exam_type_rules::timeLimitSeconds(launch_.timeText())) {
        qCWarning(lcTimedExam) << "exam start refused: unreadable time limit";
        showUnreadableTimeLimit();
        co_return;
    }
    if (launch_.answersOnServer) {
        auto read = readServerAnswers();
        co_await std::move(read);
        if (!self || tornDown_) co_return;
    }
    // A paper handed over without any time runs 90 s a question rather than ending a second after
    // it opens; one that gives "00:00:00" runs out, as its time says.
    QString startText = launch_.givesNoTime() ? CountdownTimer::formatDuration(launch_.countdownSeconds() * 1000) : launch_.timeText();
    if (serverSecondsLeft_) startText = CountdownTimer::formatDuration(*serverSecondsLeft_ * 1000);
    countdown_ = new CountdownTimer(startText, this);
    session_->setCountdown(countdown_);
    connect(countdown_, &CountdownTimer::timeTextChanged, this, [this](const QString& text) {
        showOnChip(exam_type_rules::parseHmsToSeconds(text));
        session_->tick();
    });
    // A test's clock stood still while it was left, and goes on once the student sees the test
    // again: the seconds the resumed screen takes to build and lay its answers back are not
    // theirs. A mock's clock ran on while it was left; it goes on at once.
    countdownWaitsForFrame_ = session_->resumesHere() && exam_type_rules::rulesFor(launch_.type).sessionType != McqSessionType::mock;
    if (!countdownWaitsForFrame_) startCountdown();
    // The chip opens on the time the attempt starts (or resumes) from, as the countdown published
    // it: a reading a few milliseconds later already rounds down a whole second.
    if (appBar_) appBar_->timerChip()->setRemainingSeconds(exam_type_rules::parseHmsToSeconds(countdown_->timeText()));
    if (!store_) co_return;

    store_->changeType(launch_.type);
    handoff_ = AppScope::find<HandoffRegistry>(this);
    if (handoff_) handoff_->push(this);
    if (exam_type_rules::rulesFor(launch_.type).screenLoadsQuestions) {
        store_->disposeStore();
        store_->setUserExamId(launch_.userexamId);
        startTask(QStringLiteral("ExamStore.onTestApiCall"), store_->onTestApiCall(launch_.type, launch_.id));
    } else {
        // A resume from the paused sessions opens the screen straight from the saved paper: the
        // store is filled from it when it does not hold this paper's questions already.
        const QList<TestData> questions = launch_.questions();
        const auto& held = store_->questionList();
        if (!questions.isEmpty() && (held.isEmpty() || held.first().sId != questions.first().sId)) store_->setData(questions, launch_.type);
        store_->setUserExamId(launch_.userexamId);
    }
    store_->startTimer();
    if (recorder_) recorder_->startEngine();
    bootSessionPersistence();
    if (!self) co_return;
    // A session made now learns at once the time the attempt had run before it.
    if (serverSecondsLeft_ && !resumed_) session_->writeTimer();
    store_->resumeCurrentQuestion();
    connect(store_, &ExamStore::isLoadingChanged, this, [this] {
        if (!store_ || store_->isLoading()) return;
        if (std::exchange(restoreWhenLoaded_, false) && !store_->questionList().isEmpty()) {
            resumed_ ? restoreFromSession() : restoreFromServer();
            refresh();
            return;
        }
        store_->resumeCurrentQuestion();
    });
    refresh();
}

void ExamScreen::startCountdown() {
    if (!countdown_ || tornDown_) return;
    countdown_->start([this] {
        if (store_ && !store_->isSubmit()) onTimerExpired();
    });
}

// The chip goes on counting under a dialog or sheet: the exam's time runs on there (a pause is
// taken, and a submission counted, at the time the student reads when they decide).
// Said in place of the questions; the app bar's back still leaves.
void ExamScreen::showUnreadableTimeLimit() {
    unreadableTimeLimit_ = true;
    const QString refusal = ExamDuration::startRefusal(launch_.timeText());
    if (loadingText_) loadingText_->setText(refusal.isEmpty() ? kUnreadableTimeLimit : refusal);
    if (bodyStack_) bodyStack_->setCurrentIndex(0);
}

void ExamScreen::showOnChip(qint64 seconds) {
    if (!appBar_ || chipHeld_) return;
    appBar_->timerChip()->setRemainingSeconds(seconds);
}

void ExamScreen::bootSessionPersistence() {
    if (!session_) return;
    const ExamSessionTracker::Beginning begun = session_->begin();
    if (begun.how == ExamSessionTracker::Begun::resumed) {
        resumed_ = true;
        // A mock's questions come from the server after the screen opens: the saved answers and
        // position are laid on them once they are in, not on an empty list.
        if (store_->questionList().isEmpty() && store_->isLoading()) restoreWhenLoaded_ = true;
        else restoreFromSession();
    }
    if (!resumed_ && !serverAnswers_.isEmpty()) {
        if (store_->questionList().isEmpty() && store_->isLoading()) restoreWhenLoaded_ = true;
        else restoreFromServer();
    }
    // An attempt taken up again from the server was told of the limit when it began: going on
    // with it starts nothing new.
    if (begun.how == ExamSessionTracker::Begun::overPauseLimit && !launch_.answersOnServer)
        startTask(QStringLiteral("ExamScreen.pauseLimit"), showPauseLimit(begun.pausedNow, begun.pausedMax));
    if (begun.how == ExamSessionTracker::Begun::openElsewhere) leaveForOtherWindow();
}

// Two copies of one attempt would drift apart and the later save would undo the other's answers:
// the window that has it open keeps it, and this one says so where the student came from.
void ExamScreen::leaveForOtherWindow() {
    QTimer::singleShot(0, this, [this] {
        closeToItsPage();
        Navigator* nav = Navigator::of(this);
        QWidget* page = nav && nav->topPage() ? nav->topPage() : static_cast<QWidget*>(nav);
        if (page) attempt_engine::sayOpenElsewhere(page);
    });
}

// A resumed attempt shows where the student stopped: its answers come back from the saved
// session into the store (unsaved, so the next batch makes sure the server has them).
void ExamScreen::restoreFromSession() {
    const auto& session = services_->sessions().currentSession();
    if (!session || !store_) return;
    QHash<QString, int> indexOf;
    const auto& questions = store_->questionList();
    for (int i = 0; i < questions.size(); ++i) indexOf.insert(questions[i].sId.value_or(QString()), i);
    for (const McqQuestionAnswer& a : session->answers) {
        if (a.questionId.isEmpty()) continue;
        const QString chosen = a.selectedOptionId.value_or(QString());
        // The session holds an entry only for a question that was on screen: one left without an
        // answer or a mark comes back skipped, as the palette showed it before the pause, even
        // when it was left within its first second and booked no time.
        const bool guessed = a.isGuessed && !chosen.isEmpty();
        store_->onAns(makeExamAnswer({launch_.userexamId, a.questionId, chosen, a.isMarkedForReview, guessed, timeText(),
                                      hms_text::format(a.timeSpentSeconds)}));
        // The engine started afresh for this screen: it learns the restored answers too, so the
        // progress it reports counts them.
        if (indexOf.contains(a.questionId)) mirrorToEngine(indexOf.value(a.questionId), chosen, a.isMarkedForReview, guessed);
    }
    // The question shown first takes up its saved state and time before the move to where the
    // student stopped books that time.
    store_->resumeCurrentQuestion();
    if (session->currentQuestionIndex > 0) store_->changeIndex(session->currentQuestionIndex);
}

// Read before the clock starts: the clock goes on from what the answers say it had left (it ran
// on while the attempt was away) when that is less than the time handed over, which a device's
// record of a left attempt may overstate. A read that fails leaves the attempt as handed over.
QCoro::Task<void> ExamScreen::readServerAnswers() {
    QPointer<ExamScreen> self(this);
    QList<UserExamAnswer> answers;
    try {
        auto read = server_attempt_answers::load(launch_.userexamId);
        answers = co_await std::move(read);
    } catch (const std::exception& e) {
        qCWarning(lcTimedExam) << "the attempt's answers could not be read from the server:" << e.what();
    }
    if (!self) co_return;
    const qint64 limit = launch_.countdownSeconds();
    if (limit > 0) {
        if (const std::optional<qint64> left = server_attempt_answers::secondsLeft(answers, Clock::now())) {
            // A second at the least: the attempt times up at once rather than at a clock of 0.
            const qint64 kept = std::clamp<qint64>(*left, 1, limit);
            serverSecondsLeft_ = kept;
            // The attempt's limit stays the one handed over: the time used counts what ran before.
            session_->resumedAfter(limit - kept);
        }
    }
    serverAnswers_ = std::move(answers);
}

// The server's answers go into the store as answers it holds (not sent again), into the engine,
// and into this screen's own session when it keeps one now.
void ExamScreen::restoreFromServer() {
    if (!store_) return;
    const QList<ExamAnsModel> records = server_attempt_answers::asRecords(std::exchange(serverAnswers_, {}), launch_.userexamId);
    QHash<QString, int> indexOf;
    const auto& questions = store_->questionList();
    for (int i = 0; i < questions.size(); ++i) indexOf.insert(questions[i].sId.value_or(QString()), i);
    store_->restoreSaved(records);
    const auto& session = services_ ? services_->sessions().currentSession() : std::nullopt;
    const bool ownSession = session && session->userExamId == launch_.userexamId;
    for (const ExamAnsModel& r : records) {
        if (!indexOf.contains(r.questionId)) continue;
        const int index = indexOf.value(r.questionId);
        const bool marked = r.markedForReview || r.attemptedMarkedForReview;
        const bool guessed = !r.guess.isEmpty();
        mirrorToEngine(index, r.selectedOption, marked, guessed);
        if (ownSession)
            services_->sessions().updateAnswer(r.questionId, index, r.selectedOption, guessed, marked,
                                               exam_type_rules::parseHmsToSeconds(r.timePerQuestion));
    }
    store_->resumeCurrentQuestion();
}

// A test is left: it could not be paused. A mock whose answers each go to the server as they are
// given had its attempt made there before this screen opened, and its clock runs there: it goes
// on, as a section-wise mock does, with no copy on this device, and the mock's page offers the
// attempt again from the server.
QCoro::Task<void> ExamScreen::showPauseLimit(int current, int max) {
    QPointer<ExamScreen> self(this);
    if (!isVisible()) co_return;
    const exam_type_rules::Rules rules = exam_type_rules::rulesFor(launch_.type);
    const bool goesOn = rules.sessionType == McqSessionType::mock && rules.perAnswerPost != exam_type_rules::PerAnswerPost::none;
    QString text = QStringLiteral("You already have %1 paused exams — the maximum is %2. Submit or discard one before starting a new attempt.")
                       .arg(current)
                       .arg(max);
    if (goesOn) text += QStringLiteral(" This mock goes on without a paused copy on this device: each answer is saved to the server as you give it.");
    ExitConfirmDialog::Texts texts{QStringLiteral("You've hit the pause limit"), text, QStringLiteral("Back"), QStringLiteral("Manage"),
                                   QStringLiteral("pause_circle")};
    auto shown = ExitConfirmDialog::show(this, texts);
    const QVariant answer = co_await std::move(shown);
    // The exam was left meanwhile (handed in, timed up): the question went with it.
    if (!self || !self->isVisible()) co_return;
    const bool manage = answer.isValid() && answer.toBool();
    if (goesOn) {
        if (manage) startTask(QStringLiteral("PausedSessionsSheet"), attempt_engine::showPausedSessionsSheet(this));
        co_return;
    }
    QWidget* below = parentWidget();
    closeToItsPage();
    if (manage && below) startTask(QStringLiteral("PausedSessionsSheet"), attempt_engine::showPausedSessionsSheet(below));
}

// Back on top after the sign-in pages: the queue delivers the held answers with the new token,
// and what the store still holds goes in a batch.
void ExamScreen::resumeAfterSignIn() {
    if (tornDown_ || !store_) return;
    // The keys answer again at once: the focus went with the sign-in pages, and the navigator
    // gives it to the page itself once the page is shown, so it is taken after that.
    QMetaObject::invokeMethod(this, [keys = QPointer<QWidget>(shortcuts_)] {
        if (keys) keys->setFocus(Qt::OtherFocusReason);
    }, Qt::QueuedConnection);
    startTask(QStringLiteral("ExamScreen.flushAfterSignIn"), [](QPointer<ExamStore> store) -> QCoro::Task<void> {
        auto flush = OfflineQueue::instance().flush();
        co_await std::move(flush);
        if (!store) co_return;
        auto save = store->saveUnsaved();
        co_await std::move(save);
    }(store_));
}

// The window is closing while the attempt runs. It is kept as on going to the background: the
// saved session takes the question on screen, its answers and its time as the screen goes. The
// answers the server does not hold yet (a post cut short, the batch not yet due) are sent before
// the window goes, so the attempt's server record is whole whichever way it is taken up again.
QCoro::Task<void> ExamScreen::keepBeforeClose() {
    if (!store_ || tornDown_) co_return;
    // Closed while being handed in: the hand-in the student made is what is kept.
    if (store_->isSubmit()) {
        if (submission_) {
            auto kept = submission_->keepMockHandInAtClose();
            co_await std::move(kept);
        }
        co_return;
    }
    auto save = store_->saveUnsaved();
    co_await std::move(save);
}

void ExamScreen::tearDown() {
    if (tornDown_ || !started_) return;
    if (session_) session_->finish();
    // The moves went to the box that is read only; the backups get the last position too.
    // The screen then lets go of its session: a session left current would go on being saved
    // every few seconds, putting back a paused attempt that another sitting of the program has
    // since submitted (and deleted), so the test's page would hide it as still paused.
    if (services_) services_->sessions().releaseSession(launch_.userexamId);
    tornDown_ = true;
    if (signInPrompt_) signInPrompt_->stop();
    if (countdown_) {
        countdown_->stop();
        countdown_->dispose();
    }
    delete timeUpContext_;
    timeUpContext_ = nullptr;
    // The reset below is not a move of the student's: the saved session keeps its question.
    if (store_) {
        disconnect(store_, nullptr, this, nullptr);
        store_->disposeStore();
    }
    if (services_) {
        try {
            services_->engine().detach();
        } catch (const std::exception& e) {
            qCDebug(lcTimedExam) << "engine detach:" << e.what();
        }
    }
    if (handoff_) handoff_->pop(this);
}

std::optional<HandoffState> ExamScreen::buildHandoffState() const {
    const QString sessionId = launch_.userexamId;
    if (sessionId.isEmpty()) return std::nullopt;
    const QString title = launch_.paper && launch_.paper->examName && !launch_.paper->examName->isEmpty() ? *launch_.paper->examName
                                                                                                          : launch_.examName;
    // Where the attempt has got to: another device names this place, and resumes at it.
    const int total = totalQuestions();
    const int listed = store_ ? int(store_->questionList().size()) : 0;
    const int index = listed > 0 ? std::clamp(store_->currentQuestionIndex(), 0, listed - 1) : 0;
    const int answered = listed > 0 ? content::answeredOf(analyzeQuestionStatus(store_->ansList(), listed)) : 0;
    const int percent = total > 0 ? qRound(answered * 100.0 / total) : 0;
    HandoffState s;
    s.type = HandoffType::mcqTest;
    s.sessionId = sessionId;
    s.data = Json{{"session_id", sessionId.toStdString()}, {"exam_id", launch_.id.toStdString()}, {"question_index", index},
                  {"total_questions", total},          {"answered_count", answered},         {"title", title.toStdString()},
                  {"timer_remaining", exam_type_rules::parseHmsToSeconds(timeText())}};
    s.previewText = QStringLiteral("%1 · Q%2/%3 · %4% done").arg(title.isEmpty() ? QStringLiteral("Test") : title).arg(index + 1).arg(total).arg(percent);
    return s;
}

// ---- layout ------------------------------------------------------------------------------

void ExamScreen::buildChrome() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    ExamAppBar::Actions barActions;
    barActions.openPalette = [this] { openPaletteSheet(); };
    barActions.back = [this] { startTask(QStringLiteral("ExamScreen.leave"), askToLeave()); };
    // A test the student made pauses with the practice player's question, and is kept as its
    // leave keeps it.
    if (exam_type_rules::rulesFor(launch_.type).exitDialog == exam_type_rules::ExitDialog::keptTest)
        barActions.pause = [this] { startTask(QStringLiteral("ExamScreen.pause"), leaveKeptTest(ExitConfirmDialog::pauseTexts())); };
    else
        barActions.pause = [this] { startTask(QStringLiteral("ExamScreen.pause"), onPauseTap()); };
    barActions.review = [this] { startTask(QStringLiteral("ExamScreen.review"), openBottomSheet()); };
    appBar_ = new ExamAppBar(launch_, feed_, fontScale_, std::move(barActions), this);
    column->addWidget(appBar_);
    column->addWidget(new AttemptProgressRow(feed_, this));

    bodyStack_ = new QStackedWidget(this);
    auto* loading = new QWidget(bodyStack_);
    auto* loadingColumn = new QVBoxLayout(loading);
    loadingText_ = new KitText(QStringLiteral("Loading questions…"), [](const QObject* c) { return AppTokens::body(c); }, loading);
    loadingText_->setAccessibleName(QStringLiteral("Exam status"));
    loadingColumn->addWidget(loadingText_,
                             0, Qt::AlignCenter);
    bodyStack_->addWidget(loading);

    auto* page = new QWidget;
    auto* pageRow = new QHBoxLayout(page);
    pageRow->setContentsMargins(0, 0, 0, 0);
    pageRow->setSpacing(0);
    AttemptAnswerBody::Actions answering{[this](int i) { selectOption(i); }, [this](int i) { jump(i); }, [this] { skip(); }};
    answering_ = new AttemptAnswerBody(timed_exam::examViewMakers(), feed_, fontScale_, answering, page);
    // The strip's colours are explained at every width, not only where the palette sheet opens.
    legend_ = new PaletteLegend(PaletteLegend::cellSwatches());
    legend_->setObjectName(QStringLiteral("ExamPaletteLegend"));
    answering_->addBelowStrip(legend_);
    auto* swipe = new QuestionSwipe(answering_->pane());
    connect(swipe, &QuestionSwipe::swiped, this, [this](bool forward) { forward ? next() : previous(); });
    pageRow->addWidget(answering_, 1);

    panelDivider_ = new QWidget(page);
    panelDivider_->setFixedWidth(1);
    panelDivider_->setAutoFillBackground(true);
    QPalette dividerColours = panelDivider_->palette();
    dividerColours.setColor(QPalette::Window, AppTokens::border(this));
    panelDivider_->setPalette(dividerColours);
    pageRow->addWidget(panelDivider_);
    panel_ = new ExamDesktopRightPanel(launch_.title(QString()), {}, [this](int i) { jump(i); }, [this] { panelSubmit(); }, page);
    panel_->setFixedWidth(kPanelWidth);
    pageRow->addWidget(panel_);

    ExamKeyboardShortcuts::Actions keys;
    keys.next = [this] { next(); };
    keys.previous = [this] { previous(); };
    keys.selectOption = [this](int i) { selectOption(i); };
    keys.toggleReview = [this] { toggleMark(); };
    keys.toggleGuess = [this] { toggleGuess(); };
    keys.jump = [this](int i) { jump(i); };
    shortcuts_ = new ExamKeyboardShortcuts(page, keys, 0, bodyStack_);
    answering_->setKeys(shortcuts_);
    bodyStack_->addWidget(shortcuts_);
    // The focus the screen is given (by the navigator, a click on its bar, a closing dialog)
    // goes to the exam's keys.
    setFocusProxy(shortcuts_);
    column->addWidget(bodyStack_, 1);

    pallet_ = new ExamPallet(*store_, launch_.userexamId, launch_.title(QString()), this);
    pallet_->hide();
    // Closed, the drawer hands the keys back to the question (not to whichever control Tab
    // would reach next).
    connect(pallet_, &ExamPallet::closeRequested, this, [this] {
        if (pallet_->isAncestorOf(QApplication::focusWidget())) shortcuts_->setFocus(Qt::OtherFocusReason);
        pallet_->hide();
    });

    connect(store_, &ExamStore::isLoadingChanged, this, &ExamScreen::refresh);
    connect(store_, &ExamStore::questionListChanged, this, &ExamScreen::refresh);
    connect(store_, &ExamStore::questionChanged, this, &ExamScreen::refresh);
    connect(store_, &ExamStore::currentQuestionIndexChanged, this, &ExamScreen::refresh);
    connect(store_, &ExamStore::currentQuestionIndexChanged, session_, &ExamSessionTracker::followCurrentQuestion);
    connect(store_, &ExamStore::selectedOptionIndexChanged, this, &ExamScreen::refresh);
    connect(store_, &ExamStore::isMarkedForReviewChanged, this, &ExamScreen::refreshBottomBar);
    connect(store_, &ExamStore::isGuessChanged, this, &ExamScreen::refreshBottomBar);
    connect(store_, &ExamStore::ansListChanged, this, &ExamScreen::refreshPalettes);
    connect(store_, &ExamStore::saveFailed, this, [this](const QString& message) {
        startTask(QStringLiteral("ExamScreen.saveFailed"), BottomToast::showSnackBar(this, message, AppTokens::danger(this), 4000));
    });
    // A refused sign-in keeps the answers queued under their owner; the student is asked to
    // sign in again, from the batch save or from the per-answer writes.
    signInPrompt_ = new SignInAgainPrompt(this);
    connect(store_, &ExamStore::signInRequired, signInPrompt_, [this] { signInPrompt_->ask(true); });
    connect(signInPrompt_, &SignInAgainPrompt::returned, this, &ExamScreen::resumeAfterSignIn);
    connect(store_, &ExamStore::routeRequested, this, [this](const QString& route) { kit_host::openRoute(this, route); });
    palettes_ = new OncePerTurn([this] { redrawPalettes(); }, this);
    ExamSubmission::Host host;
    host.timeText = [this] { return timeText(); };
    host.countdown = [this] { return countdown_; };
    host.stopCountdown = [this] {
        if (countdown_) countdown_->stop();
    };
    host.timeUsed = [this]() -> qint64 { return session_ && countdown_ ? session_->elapsedSeconds() : -1; };
    host.saveCurrent = [this] {
        if (store_ && store_->question()) saveAns(false);
    };
    host.tearDown = [this] { tearDown(); };
    host.closeScreens = [this](int pages) { closeScreens(pages); };
    host.closeToItsPage = [this] { closeToItsPage(); };
    submission_ = new ExamSubmission(this, launch_, store_, services_, std::move(host));
    updateLayoutMode();
    refresh();
}

void ExamScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (pallet_) pallet_->setGeometry(rect());
    updateLayoutMode();
}

void ExamScreen::updateLayoutMode() {
    if (!bodyStack_) return;
    const QWidget* w = window();
    compact_ = !(w->width() > kCompactWidth && w->height() > kCompactHeight);
    wide_ = bodyStack_->width() >= kWideBody || (!bodyStack_->isVisible() && width() >= kWideBody);
    appBar_->paletteIcon()->setVisible(compact_);
    if (wide_ && !panel_->isVisible()) refreshPalettes();
    panel_->setVisible(wide_);
    panelDivider_->setVisible(wide_);
}

void ExamScreen::refresh() {
    if (!store_ || !bodyStack_) return;
    bodyStack_->setCurrentIndex(store_->isLoading() ? 0 : 1);
    shortcuts_->setQuestionCount(int(store_->questionList().size()));
    const auto h = content::questionHeader(store_->currentQuestionIndex(), int(store_->questionList().size()));
    answering_->heading()->setTexts(h.left, h.right);
    refreshQuestion();
    refreshBottomBar();
    refreshPalettes();
}

void ExamScreen::refreshQuestion() {
    const auto& q = store_->question();
    const QString key = q ? q->sId.value_or(QString()) + QLatin1Char('#') + QString::number(store_->currentQuestionIndex()) : QString();
    answering_->pane()->showQuestion(q ? &*q : nullptr, key, store_->selectedOptionIndex());
    answering_->orderFocus();
}

void ExamScreen::refreshBottomBar() {
    if (!store_ || !answering_) return;
    const int count = int(store_->questionList().size());
    const int index = store_->currentQuestionIndex();
    ExamBottomControls::Setup setup;
    setup.marked = store_->isMarkedForReview();
    setup.guessed = store_->isGuess();
    setup.chosen = store_->selectedOptionIndex() >= 0;
    setup.onMark = [this] { toggleMark(); };
    setup.onGuess = [this] { toggleGuess(); };
    setup.navigation.isFirst = index <= 0;
    setup.navigation.isLast = count == 0 || index >= count - 1;
    setup.navigation.onPrevious = [this] { previous(); };
    setup.navigation.onNext = [this] { next(); };
    setup.navigation.onSubmit = [this] { bottomBarSubmit(); };
    answering_->answerBar()->showFor(index, count, setup);
    answering_->orderFocus();
}

void ExamScreen::refreshPalettes() {
    if (palettes_) palettes_->request();
}

void ExamScreen::redrawPalettes() {
    if (!store_ || !answering_) return;
    const auto cells = content::miniPaletteCells(store_->questionList(), store_->ansList(), store_->currentQuestionIndex());
    answering_->strip()->setVisible(cells.size() >= kMiniPaletteFrom);
    legend_->setVisible(cells.size() >= kMiniPaletteFrom);
    answering_->strip()->setCells(cells);
    answering_->orderFocus();
    // The desktop map is drawn only while the wide layout shows it.
    if (wide_) panel_->setCells(cells);
}

QString ExamScreen::headerLeftText() const { return answering_ ? answering_->heading()->leftText() : QString(); }
QString ExamScreen::headerRightText() const { return answering_ ? answering_->heading()->rightText() : QString(); }
QAbstractButton* ExamScreen::appBarAction() const { return appBar_ ? appBar_->action() : nullptr; }
QAbstractButton* ExamScreen::paletteIcon() const { return appBar_ ? appBar_->paletteIcon() : nullptr; }
SaveIndicator* ExamScreen::saveIndicator() const { return appBar_ ? appBar_->saveIndicator() : nullptr; }
MarkGuessButton* ExamScreen::markButton() const { return answering_ ? answering_->answerBar()->mark() : nullptr; }
MarkGuessButton* ExamScreen::guessButton() const { return answering_ ? answering_->answerBar()->guess() : nullptr; }
PrevNextRow* ExamScreen::prevNextRow() const { return answering_ ? answering_->answerBar()->prevNext() : nullptr; }
MiniPaletteStrip* ExamScreen::miniPalette() const { return answering_ ? answering_->strip() : nullptr; }

QList<ExamOptionCard*> ExamScreen::optionCards() const {
    QList<ExamOptionCard*> out;
    if (!answering_) return out;
    for (QWidget* card : answering_->pane()->optionCards())
        if (auto* c = qobject_cast<ExamOptionCard*>(card)) out << c;
    return out;
}

// ---- answering ---------------------------------------------------------------------------

MockExitDialogProvider::LiveFigures ExamScreen::liveFigures() const {
    const int total = int(store_->questionList().size());
    const qint64 left = exam_type_rules::parseHmsToSeconds(timeText());
    // One clock for the whole paper: the exam's time left is the section's, and a question
    // asked over the screen reads it on as it runs.
    QPointer<const ExamScreen> self(this);
    return {content::answeredOf(analyzeQuestionStatus(store_->ansList(), total)), total, left, left,
            [self]() -> qint64 { return self ? exam_type_rules::parseHmsToSeconds(self->timeText()) : 0; }, true};
}

QString ExamScreen::timeText() const { return countdown_ ? countdown_->getCurrentTime() : launch_.timeText(); }

void ExamScreen::selectOption(int index) {
    if (!store_ || !store_->question()) return;
    const auto options = store_->question()->options.value_or(QList<AnswerOptionWithShare>());
    if (index < 0 || index >= options.size()) return;
    if (index == store_->selectedOptionIndex()) {
        // Un-choosing clears the mark and the guess with it.
        store_->onOptionSelect(-1);
        store_->changeMarkReview(false);
        store_->changeGuess(false);
    } else {
        store_->onOptionSelect(index);
    }
    saveAns(true);
}

void ExamScreen::toggleMark() {
    if (!store_ || !store_->question()) return;
    store_->changeGuess(false);
    store_->changeMarkReview(!store_->isMarkedForReview());
    saveAns(false);
}

void ExamScreen::toggleGuess() {
    if (!store_ || !store_->question() || store_->selectedOptionIndex() < 0) return;
    store_->changeGuess(!store_->isGuess());
    store_->changeMarkReview(false);
    saveAns(false);
}

void ExamScreen::skip() {
    if (!store_ || !store_->question()) return;
    store_->changeMarkReview(true);
    saveAns(false);
    if (store_->currentQuestionIndex() < store_->questionList().size() - 1) next();
}

void ExamScreen::saveAns(bool afterOptionChange) {
    if (recorder_) recorder_->save(afterOptionChange, timeText());
}

void ExamScreen::mirrorToEngine(int index, const QString& chosen, bool marked, bool guessed) {
    if (recorder_) recorder_->mirror(index, chosen, marked, guessed);
}

void ExamScreen::move(const std::function<void()>& storeMove) {
    if (!store_ || store_->questionList().isEmpty()) return;
    // The option views stay for the next question: one that kept the focus would point at
    // another answer there, and an Enter meant as "next" would give it. The exam's keys take it.
    if (const auto cards = optionCards(); cards.contains(qobject_cast<ExamOptionCard*>(QApplication::focusWidget())))
        shortcuts_->setFocus(Qt::OtherFocusReason);
    if (store_->question()) {
        saveAns(false);
        // Written with the next position (the store books the left question's time on the move).
        session_->leaving(store_->question()->sId.value_or(QString()), store_->currentQuestionIndex());
    }
    storeMove();
}

void ExamScreen::next() {
    if (!store_ || store_->currentQuestionIndex() >= store_->questionList().size() - 1) return;
    move([this] { store_->onChange(store_->questionList()[store_->currentQuestionIndex() + 1]); });
}

void ExamScreen::previous() {
    if (!store_ || store_->currentQuestionIndex() <= 0) return;
    move([this] { store_->onChange(store_->questionList()[store_->currentQuestionIndex() - 1]); });
}

void ExamScreen::jump(int index) {
    if (!store_ || index < 0 || index >= store_->questionList().size()) return;
    move([this, index] { store_->changeIndex(index); });
}

void ExamScreen::openPaletteSheet() {
    if (!store_) return;
    QList<PalletSection> sections{PalletSection{content::palletItems(store_->questionList(), store_->ansList())}};
    startTask(QStringLiteral("ExamScreen.paletteSheet"),
              McqQuestionPallet::show(this, store_->currentQuestionIndex(), [self = QPointer<ExamScreen>(this)](int i) {
                  if (self) self->jump(i);
              }, sections));
}

void ExamScreen::openPalletDrawer() {
    if (!pallet_) return;
    pallet_->setGeometry(rect());
    pallet_->raise();
    pallet_->show();
    pallet_->refresh();
    pallet_->setFocus(Qt::OtherFocusReason);
}

void ExamScreen::mousePressEvent(QMouseEvent* event) {
    if (event->position().x() <= kEdgeGrab) edgeDragFrom_ = event->position().toPoint();
    QWidget::mousePressEvent(event);
}

void ExamScreen::mouseMoveEvent(QMouseEvent* event) {
    if (edgeDragFrom_ && event->position().x() - edgeDragFrom_->x() >= kEdgeDrag) {
        edgeDragFrom_.reset();
        openPalletDrawer();
    }
    QWidget::mouseMoveEvent(event);
}

void ExamScreen::keyPressEvent(QKeyEvent* event) {
    // Escape and the desktop's Back (Alt+Left) ask whether to leave, as leaving a timed attempt
    // must never happen on a key alone; the arrows already step between questions.
    if (exam_keys::isLeaveKey(*event)) {
        startTask(QStringLiteral("ExamScreen.leave"), askToLeave());
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Back) {
        startTask(QStringLiteral("ExamScreen.back"), onBackPressed());
        event->accept();
        return;
    }
    // The exam's keys act from the top bar's controls too (a closed dialog gives the focus back
    // to the button that opened it), but not while the palette drawer covers the question.
    if (shortcuts_ && !(pallet_ && pallet_->isVisible()) && shortcuts_->handle(*event)) return event->accept();
    QWidget::keyPressEvent(event);
}

// ---- pause, back, time-up and submission -------------------------------------------------

QCoro::Task<void> ExamScreen::onPauseTap() {
    QPointer<ExamScreen> self(this);
    // The break starts when the student asks for it: the attempt's clock and the question's stand
    // still while "Take a break?" is read, so the time on the chip is the time the pause keeps
    // and the resume goes on from, and "Keep going" goes on from it as well.
    holdTime(true);
    auto asked = ExamPauseDialog::show(this);
    const bool pause = co_await std::move(asked);
    if (!self) co_return;
    if (!pause || !isVisible()) {
        holdTime(false);
        co_return;
    }
    saveAns(false);
    // The pause keeps the time used and when it stopped (the resume sheet shows both).
    session_->writeTimer();
    if (services_) services_->sessions().markPaused();
    closeToItsPage();
}

void ExamScreen::holdTime(bool held) {
    if (!countdown_ || !countdown_->isRunning()) return;
    if (held) {
        countdown_->hold();
        // The chip shows the very second that is held (it may stand a beat behind the clock).
        showOnChip(exam_type_rules::parseHmsToSeconds(countdown_->getCurrentTime()));
    } else {
        countdown_->release();
    }
    if (store_) store_->holdQuestionTime(held);
}

QCoro::Task<void> ExamScreen::onBackPressed() {
    QPointer<ExamScreen> self(this);
    if (!store_) co_return;
    if (store_->currentQuestionIndex() >= 1) {
        previous();
        co_return;
    }
    co_await askToLeave();
}

QCoro::Task<void> ExamScreen::askToLeave() {
    QPointer<ExamScreen> self(this);
    if (!store_) co_return;
    bool leave = false;
    const exam_type_rules::ExitDialog exitDialog = exam_type_rules::rulesFor(launch_.type).exitDialog;
    if (exitDialog == exam_type_rules::ExitDialog::keptTest) {
        auto left = leaveKeptTest();
        co_await std::move(left);
        co_return;
    }
    if (exitDialog == exam_type_rules::ExitDialog::test) {
        // "Yes" closes this screen and lands where the test was opened from (its paper's page,
        // or the home it was resumed over). Opening the bank on top instead would leave the
        // emptied exam beneath it, reopened by the next Back.
        CustomTestCancelDialogBox::Actions actions;
        actions.disposeExamStore = [self] {
            if (!self || !self->store_) return;
            self->keepThePlace();
            self->store_->disposeStore();
        };
        actions.leave = [self] {
            if (self) self->closeToItsPage();
        };
        auto asked = CustomTestCancelDialogBox::show(this, nullptr, countdown_, std::move(actions));
        leave = co_await std::move(asked);
    } else if (auto* mockExit = AppScope::find<MockExitDialogProvider>(this)) {
        // The mock's own question, with this screen's answers and clock as they stand now (the
        // shared exam engine's copy lags behind: its clock stands where it was last saved);
        // leaving stops this countdown.
        // Resumed over another page (the home, the MCQ bank, a list), the attempt is left back to
        // that page; sat from its mock's page, to the mock's page: closed back rather than
        // covered by the categories, so Back cannot return into the exam that was left.
        const QStringList routes = Navigator::of(this) ? Navigator::of(this)->routeNames() : QStringList();
        const QString back = resumed_ && routes.size() >= 2 ? routes.at(routes.size() - 2) : QStringLiteral("allselecttestlist");
        auto asked = mockExit->confirmLeaveTo(this, liveFigures(), [self] {
            if (!self) return;
            self->keepThePlace();
            if (self->countdown_) self->countdown_->stop();
        }, back);
        leave = co_await std::move(asked);
    } else {
        const auto counts = analyzeQuestionStatus(store_->ansList(), int(store_->questionList().size()));
        const QString answered = QStringLiteral("%1 of %2 answered").arg(content::answeredOf(counts)).arg(store_->questionList().size());
        const ExitConfirmDialog::Texts texts{QStringLiteral("Leave this exam?"), QString(), QStringLiteral("Continue Exam"),
                                             QStringLiteral("Leave Exam"), QStringLiteral("logout")};
        // The time left runs on with the screen's clock while the question is read.
        auto asked = ExitConfirmDialog::show(this, texts, [self, answered] {
            return QStringLiteral("%1 · %2 left").arg(answered, self ? self->timeText() : QString());
        });
        const QVariant answer = co_await std::move(asked);
        leave = answer.isValid() && answer.toBool();
        if (self && leave) kit_host::openRoute(this, QStringLiteral("alltestcategory"));
    }
    if (!self || !leave) co_return;
    tearDown();
}

// A leave confirmed in a dialog resets the exam store before the screen closes; the saved session
// takes the question on screen, its answer and its time first, as a pause or a quit does, or the
// reset's return to the first question would be saved as where the student left.
void ExamScreen::keepThePlace() {
    if (!store_ || store_->isSubmit()) return;
    if (store_->question()) saveAns(false);
    if (session_) session_->finish();
}

// A test the student made is left as it is paused: its clock stops with it, so the question says
// the time left is kept (and not that it runs on), and leaving returns to the page the test was
// started from: the test's own page, under the instruction page that opened this one.
QCoro::Task<void> ExamScreen::leaveKeptTest(std::optional<ExitConfirmDialog::Texts> asking) {
    QPointer<ExamScreen> self(this);
    if (!store_) co_return;
    const int total = int(store_->questionList().size());
    // The time the question shows is the time the attempt is left with.
    const qint64 shownElapsed = session_->elapsedSeconds();
    const ExitConfirmDialog::Texts texts = asking ? *asking : ExitConfirmDialog::Texts{
        QStringLiteral("Leave this exam?"),
        QStringLiteral("%1 of %2 answered \u00B7 %3 left\nYour answers and the time left are kept: the clock stops while you are "
                       "away and goes on when you resume.")
            .arg(content::answeredOf(analyzeQuestionStatus(store_->ansList(), total)))
            .arg(total)
            .arg(timeText()),
        QStringLiteral("Continue Exam"), QStringLiteral("Leave Exam"), QStringLiteral("logout"), true};
    // The clock beside the question shows the time it quotes while it is read: leaving keeps
    // that time, and staying shows the attempt's time again where it stands.
    chipHeld_ = true;
    auto asked = ExitConfirmDialog::show(this, texts);
    const QVariant answer = co_await std::move(asked);
    if (!self) co_return;
    chipHeld_ = false;
    if (!(answer.isValid() && answer.toBool()) || !isVisible()) {
        showOnChip(exam_type_rules::parseHmsToSeconds(timeText()));
        co_return;
    }
    saveAns(false);
    // Such a test posts no answer on its own: the batch goes now, not at the next periodic save
    // (the student may not be back within it), so the server holds what the page shows.
    startTask(QStringLiteral("ExamScreen.leaveKeptTest batch"), [](QPointer<ExamStore> store) -> QCoro::Task<void> {
        if (!store) co_return;
        auto save = store->saveUnsaved();
        co_await std::move(save);
    }(store_));
    if (countdown_) countdown_->stop();
    session_->leaveAt(shownElapsed);
    if (services_) services_->sessions().markPaused();
    closeToItsPage();
}

void ExamScreen::onTimerExpired() {
    if (expiredFlag_ || !isVisible()) return;
    expiredFlag_ = true;
    if (countdown_) countdown_->stop();
    timeUpContext_ = new QObject(this);
    auto* dialog = new SubmitConfirmDialog({content::answeredOf(analyzeQuestionStatus(store_->ansList(), int(store_->questionList().size()))),
                                            int(store_->questionList().size()), 0, 0,
                                            launch_.type == QLatin1String("MockExam") ? submit_rules::Mode::mock : submit_rules::Mode::exam,
                                            std::nullopt, true, false});
    Clock::singleShot(kTimeUpGraceMs, timeUpContext_, [this, dialog = QPointer<QWidget>(dialog)] {
        timeUpContext_->deleteLater();
        timeUpContext_ = nullptr;
        if (!isVisible()) return;
        if (dialog) kit_host::close(dialog, false);
        startTask(QStringLiteral("ExamScreen.autoSubmit"), doFinalSubmit());
    });
    auto waitForAnswer = [](QPointer<ExamScreen> self, SubmitConfirmDialog* d) -> QCoro::Task<void> {
        auto shown = kit_host::showDialog(self, d, false);
        QObject::connect(d, &SubmitConfirmDialog::decided, d, [d](bool submit) { kit_host::close(d, submit); });
        const QVariant answer = co_await std::move(shown);
        if (!self || !(answer.isValid() && answer.toBool()) || !self->timeUpContext_) co_return;
        delete self->timeUpContext_;
        self->timeUpContext_ = nullptr;
        auto submit = self->doFinalSubmit();
        co_await std::move(submit);
    };
    startTask(QStringLiteral("ExamScreen.timeUp"), waitForAnswer(QPointer<ExamScreen>(this), dialog));
}

void ExamScreen::bottomBarSubmit() {
    switch (content::bottomBarSubmit(launch_.type, timeText(), wide_)) {
    case content::SubmitEntry::lastQuestionNotice:
        startTask(QStringLiteral("ExamScreen.lastQuestion"),
                  BottomToast::showSnackBar(this, content::lastQuestionNotice(timeText()), AppTokens::ink(this), 3000));
        break;
    case content::SubmitEntry::summary: startTask(QStringLiteral("ExamScreen.summary"), openBottomSheet()); break;
    case content::SubmitEntry::confirm: startTask(QStringLiteral("ExamScreen.confirm"), showSubmitConfirmation()); break;
    }
}

void ExamScreen::panelSubmit() { startTask(QStringLiteral("ExamScreen.confirm"), showSubmitConfirmation()); }

QCoro::Task<void> ExamScreen::openBottomSheet() {
    if (!submission_) co_return;
    auto summary = submission_->openSummary();
    co_await std::move(summary);
}

QCoro::Task<void> ExamScreen::doFinalSubmit() {
    if (!submission_) co_return;
    auto submit = submission_->submit();
    co_await std::move(submit);
}

QCoro::Task<void> ExamScreen::showSubmitConfirmation() {
    QPointer<ExamScreen> self(this);
    if (!store_) co_return;
    if (content::panelSubmit(launch_.type, timeText()) == content::SubmitEntry::summary) {
        auto summary = openBottomSheet();
        co_await std::move(summary);
        co_return;
    }
    const int total = int(store_->questionList().size());
    SubmitConfirmDialog::Options o;
    o.answered = content::answeredOf(analyzeQuestionStatus(store_->ansList(), total));
    o.total = total;
    o.remainingSeconds = int(exam_type_rules::parseHmsToSeconds(timeText()));
    o.mode = launch_.type == QLatin1String("MockExam") ? submit_rules::Mode::mock : submit_rules::Mode::exam;
    // The exam's time runs on while the student decides, and the sheet says so.
    auto* dialog = new SubmitConfirmDialog(o);
    if (countdown_)
        connect(countdown_, &CountdownTimer::timeTextChanged, dialog,
                [dialog](const QString& text) { dialog->setRemainingSeconds(int(exam_type_rules::parseHmsToSeconds(text))); });
    auto asked = SubmitConfirmDialog::show(this, dialog);
    const QVariant answer = co_await std::move(asked);
    if (!self || !(answer.isValid() && answer.toBool()) || !isVisible()) co_return;
    auto submit = doFinalSubmit();
    co_await std::move(submit);
}

// A test started on its instruction page leaves that page too, whichever way the attempt is left
// (paused, handed in or held, refused): shown again, its "Start Exam" would begin a fresh attempt
// beside the one the test's own page offers to resume or shows as handed in.
void ExamScreen::closeToItsPage() {
    Navigator* nav = Navigator::of(this);
    const QStringList routes = nav ? nav->routeNames() : QStringList();
    const bool overItsInstructions = routes.size() >= 2 && routes.at(routes.size() - 2) == QLatin1String(kKeptTestInstructionRoute);
    closeScreens(overItsInstructions ? 2 : 1);
}

void ExamScreen::closeScreens(int pages) {
    tearDown();
    Navigator* nav = Navigator::of(this);
    if (!nav) return;
    for (int i = 0; i < pages && nav->canPop(); ++i) nav->pop();
}

// The page lies on the theme's own background, whatever the window behind it was painted with.
void ExamScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
    // The frame that shows the resumed question: its clock goes on from here.
    if (countdownWaitsForFrame_ && store_ && store_->question() && !restoreWhenLoaded_) {
        countdownWaitsForFrame_ = false;
        QMetaObject::invokeMethod(this, &ExamScreen::startCountdown, Qt::QueuedConnection);
    }
}
