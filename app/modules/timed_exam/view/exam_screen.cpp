#include "app/modules/timed_exam/view/exam_screen.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/api_service/api_service.h"
#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/exam_report/exam_report.h"
#include "app/modules/test_store/test_store.h"
#include "app/modules/timed_exam/store/countdown_timer.h"
#include "app/modules/timed_exam/store/custom_analysis_refresher.h"
#include "app/modules/timed_exam/store/exam_store.h"
#include "app/modules/timed_exam/store/exam_type_rules.h"
#include "app/modules/timed_exam/store/held_test_submissions.h"
#include "app/modules/timed_exam/store/hms_text.h"
#include "app/modules/timed_exam/store/question_status.h"
#include "app/modules/timed_exam/view/exam_option_card.h"
#include "app/modules/timed_exam/view/exam_pallet.h"
#include "app/modules/timed_exam/view/exam_pause_dialog.h"
#include "app/modules/timed_exam/view/exam_screen_content.h"
#include "app/widgets/loading_box.h"
#include "app/modules/timed_exam/view/mock_exit_dialog_provider.h"
#include "app/modules/timed_exam/view/question_swipe.h"
#include "app/modules/timed_exam/view/question_widget.h"
#include "app/modules/timed_exam/view/sign_in_again_prompt.h"
#include "app/modules/timed_exam/view/submission_summary_dialog.h"
#include "app/services/engagement/analytics_service.h"
#include "app/services/handoff/handoff_registry.h"
#include "app/services/settings/exam_font_scale.h"
#include "app/services/sync/offline_queue.h"
#include "app/shell/navigator.h"
#include "app/shell/overlays.h"
#include "app/widgets/attempt/attempt_controls.h"
#include "app/widgets/attempt/exam_desktop_right_panel.h"
#include "app/widgets/attempt/exam_font_scale_views.h"
#include "app/widgets/attempt/exam_header_progress.h"
#include "app/widgets/attempt/exam_keyboard_shortcuts.h"
#include "app/widgets/attempt/exam_timer_chip.h"
#include "app/widgets/attempt/mini_palette_strip.h"
#include "app/widgets/attempt/save_indicator.h"
#include "app/widgets/attempt/smart_skip_nudge.h"
#include "app/widgets/attempt/submit_confirm_dialog.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/custom_test_cancel_dialog_box.h"
#include "app/widgets/attempt/exit_confirm_dialog.h"
#include "app/widgets/image_loader.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/mcq_question_pallet.h"
#include "app/widgets/sheet_parts.h"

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


// A plain button of the app bar ("Pause & Exit", "Review", the palette icon).
sheet_parts::CtaButton* appBarButton(const QString& label, const QString& icon, std::function<void()> onTap, QWidget* parent) {
    auto* b = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, label, icon, std::move(onTap), 36, parent);
    b->setAccessibleName(label.isEmpty() ? QStringLiteral("Question palette") : label);
    return b;
}

QCoro::Task<void> quietly(QCoro::Task<void> task) {
    try {
        co_await std::move(task);
    } catch (const std::exception& e) {
        qCDebug(lcTimedExam) << "ignored:" << e.what();
    }
}

QCoro::Task<void> ignoreRouteResult(QCoro::Task<QVariant> opened) { co_await std::move(opened); }

QCoro::Task<void> postQuietly(ApiService::AnswerWrite write, bool mock) {
    try {
        const ApiService api;
        auto post = mock ? api.userAnswerMasterExamTest(write) : api.userAnswerExamTest(write);
        co_await std::move(post);
    } catch (const std::exception& e) {
        // The answer stays unsaved in the store and goes with the next batch.
        qCDebug(lcTimedExam) << "answer post failed:" << e.what();
    }
}

// What the student reads while a test's submission goes: the answers are safe whatever the
// server does, so the wait is never a bare spinner.
QString submittingText() {
    return QStringLiteral("Submitting your test… Your answers are kept on this device until the server has them.");
}

// A test is submitted on the server by asking for its report by submission; the answers went
// out before. The report screen the student sees next reads the analysis, which does not
// submit, so without this call the attempt stays open on the server (no rank, no history).
// True when the server has the submission.
QCoro::Task<bool> recordSubmission(QString userExamId) {
    if (userExamId.isEmpty()) co_return false;
    try {
        const ApiService api;
        auto submit = api.reportsByExam(userExamId);
        co_await std::move(submit);
        co_return true;
    } catch (const std::exception& e) {
        qCDebug(lcTimedExam) << "submission failed:" << e.what();
        co_return false;
    }
}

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
    if (services_) feed_ = attempt_engine::createAttemptFeed(services_->engine(), this);
    buildChrome();
    startTask(QStringLiteral("ExamScreen.init"), init());
}

QCoro::Task<void> ExamScreen::init() {
    QPointer<ExamScreen> self(this);
    try {
        countdown_ = new CountdownTimer(launch_.timeText(), this);
    } catch (const TimeFormatError& e) {
        // Without its countdown the attempt cannot run; callers always pass "HH:MM:SS".
        qCWarning(lcTimedExam) << "exam start refused:" << e.what();
        co_return;
    }
    // A paper without any time runs for 90 s a question instead of ending a second after it
    // opens; the countdown and the engine use the same figure.
    if (launch_.remainingTime.isEmpty() && exam_type_rules::parseHmsToSeconds(launch_.timeText()) < 1 && launch_.totalQuestions() > 0) {
        const qint64 seconds = exam_type_rules::examSeconds(launch_.timeText(), launch_.totalQuestions());
        delete countdown_;
        countdown_ = new CountdownTimer(CountdownTimer::formatDuration(seconds * 1000), this);
        qCInfo(lcTimedExam) << "paper without a duration: allowing" << seconds << "s";
    }
    countdownStartSeconds_ = exam_type_rules::parseHmsToSeconds(countdown_->getCurrentTime());
    connect(countdown_, &CountdownTimer::timeTextChanged, this, [this](const QString& text) {
        showOnChip(int(exam_type_rules::parseHmsToSeconds(text)));
        // Every few seconds the session learns the time used, so a kill loses little of it.
        if (elapsedSeconds() - lastTimerWrite_ >= kTimerWriteSeconds) writeTimer();
    });
    countdown_->start([this] {
        if (store_ && !store_->isSubmit()) onTimerExpired();
    });
    if (timerChip_) timerChip_->setRemainingSeconds(int(exam_type_rules::parseHmsToSeconds(countdown_->getCurrentTime())));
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
    startNormalExamEngine();
    bootSessionPersistence();
    if (!self) co_return;
    store_->resumeCurrentQuestion();
    connect(store_, &ExamStore::isLoadingChanged, this, [this] {
        if (store_ && !store_->isLoading()) store_->resumeCurrentQuestion();
    });
    refresh();
}

// While a dialog or sheet is up the app bar sits under its backdrop, and a new second on the chip
// would repaint the backdrop and the page beneath it every second for digits nobody reads there:
// the chip keeps its digits and catches up at the first tick after the overlay closes.
void ExamScreen::showOnChip(int seconds) {
    if (!timerChip_ || Overlays::openCount(this) > 0) return;
    timerChip_->setRemainingSeconds(seconds);
}

void ExamScreen::startNormalExamEngine() {
    const QString attemptId = launch_.userexamId;
    if (attemptId.isEmpty() || !services_) return;
    try {
        ExamEngine& engine = services_->engine();
        if (engine.state() && engine.state()->attemptId == attemptId) {
            startTask(QStringLiteral("trackExamCrashRecovery"), AnalyticsService::trackExamCrashRecovery(attemptId));
            return;
        }
        const QList<TestData> questions = launch_.questions();
        QStringList ids;
        for (const TestData& q : questions) ids << q.sId.value_or(QString());
        const qint64 seconds = exam_type_rules::examSeconds(launch_.timeText(), int(questions.size()));
        const QString name = launch_.paper && launch_.paper->examName ? *launch_.paper->examName : QString();
        engine.startNewAttempt(attemptId, attemptId, name.isEmpty() ? QStringLiteral("Exam") : name, false,
                               {SectionSeed{QStringLiteral("main"), QStringLiteral("Exam"), ids, seconds}});
    } catch (const std::exception& e) {
        qCWarning(lcTimedExam).noquote() << "[AACL] normal ExamEngine start failed: " << e.what();
    }
}

void ExamScreen::bootSessionPersistence() {
    const QString sessionId = launch_.userexamId;
    if (sessionId.isEmpty() || !services_) return;
    McqSessionPersistence& sessions = services_->sessions();
    std::optional<McqSessionState> pending = services_->resume().consumePendingResume();
    if (pending && pending->userExamId == sessionId) {
        elapsedAtOpen_ = qMax<qint64>(0, pending->elapsedSeconds);
        lastTimerWrite_ = elapsedAtOpen_;
        sessions.attachExistingSession(*pending);
        restoreFromSession();
        return;
    }
    McqSessionState state;
    state.sessionId = sessionId;
    state.sessionType = exam_type_rules::rulesFor(launch_.type).sessionType;
    state.startedAt = IsoInstant::now();
    const QList<TestData> questions = launch_.questions();
    state.totalQuestions = int(questions.size());
    for (const TestData& q : questions) state.questionIds << q.sId.value_or(QString());
    state.totalTimeLimitSeconds = exam_type_rules::parseHmsToSeconds(launch_.timeText());
    state.mockExamId = launch_.id;
    state.userExamId = sessionId;
    state.examName = launch_.title(QString());
    if (launch_.paper) {
        state.paperJson = QString::fromStdString(launch_.paper->toJson().dump());
        state.categoryId = launch_.paper->categoryId;
    }
    if (!launch_.customTestId.isEmpty()) state.topicId = launch_.customTestId;
    try {
        sessions.startSession(state);
    } catch (const PausedSessionLimitReachedException& e) {
        startTask(QStringLiteral("ExamScreen.pauseLimit"), showPauseLimit(e.current(), e.max()));
    }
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
        // A question only visited keeps its time (and shows as visited, as before the pause).
        if (chosen.isEmpty() && !a.isMarkedForReview && !a.isSkipped && a.timeSpentSeconds <= 0) continue;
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

QCoro::Task<void> ExamScreen::showPauseLimit(int current, int max) {
    QPointer<ExamScreen> self(this);
    if (!isVisible()) co_return;
    ExitConfirmDialog::Texts texts{QStringLiteral("You've hit the pause limit"),
                                   QStringLiteral("You already have %1 paused exams — the maximum is %2. Submit or discard one before "
                                                  "starting a new attempt.")
                                       .arg(current)
                                       .arg(max),
                                   QStringLiteral("Back"), QStringLiteral("Manage"), QStringLiteral("pause_circle")};
    auto shown = ExitConfirmDialog::show(this, texts);
    const QVariant answer = co_await std::move(shown);
    if (!self) co_return;
    QWidget* below = parentWidget();
    closeScreens(1);
    if (answer.isValid() && answer.toBool() && below) startTask(QStringLiteral("PausedSessionsSheet"), attempt_engine::showPausedSessionsSheet(below));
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

qint64 ExamScreen::elapsedSeconds() const {
    const qint64 left = countdown_ ? exam_type_rules::parseHmsToSeconds(countdown_->getCurrentTime()) : countdownStartSeconds_;
    return elapsedAtOpen_ + qMax<qint64>(0, countdownStartSeconds_ - left);
}

void ExamScreen::writeTimer() {
    if (!services_ || !countdown_ || (store_ && store_->isSubmit())) return;
    const qint64 elapsed = elapsedSeconds();
    lastTimerWrite_ = elapsed;
    services_->sessions().updateTimer(elapsed, elapsed);
}

void ExamScreen::tearDown() {
    if (tornDown_ || !started_) return;
    // A move of this very turn still reaches the saved session.
    if (positionWrite_ && positionWrite_->isActive()) {
        positionWrite_->stop();
        writeCurrentQuestion();
    }
    // However the screen closes (pause, exit, the program quitting), the time used stays used.
    if (elapsedSeconds() != lastTimerWrite_) writeTimer();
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
    HandoffState s;
    s.type = HandoffType::mcqTest;
    s.sessionId = sessionId;
    s.data = Json{{"session_id", sessionId.toStdString()}, {"exam_id", launch_.id.toStdString()}, {"question_index", 0},
                  {"total_questions", totalQuestions()}, {"answered_count", 0}, {"title", title.toStdString()}, {"timer_remaining", 0}};
    s.previewText = QStringLiteral("%1 · Q1/%2 · 0% done").arg(title.isEmpty() ? QStringLiteral("Test") : title).arg(totalQuestions());
    return s;
}

// ---- layout ------------------------------------------------------------------------------

void ExamScreen::buildChrome() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // App bar: [palette] Title ........ [timer] [saved] [Aa] [Review | Pause & Exit]
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("ExamAppBar"));
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(16, 10, 16, 10);
    barRow->setSpacing(12);
    paletteIcon_ = appBarButton(QString(), QStringLiteral("grid_view"), [this] { openPaletteSheet(); }, bar);
    paletteIcon_->setFixedWidth(44);
    barRow->addWidget(paletteIcon_);
    title_ = new KitText(launch_.title(QStringLiteral("Exam")), [](const QObject* c) { return AppTokens::appBarTitle(c); }, bar);
    title_->setSingleLine();
    barRow->addWidget(title_, 1);
    timerChip_ = new ExamTimerChip(int(exam_type_rules::parseHmsToSeconds(launch_.timeText())), bar);
    timerChip_->setAccessibleName(QStringLiteral("Time left"));
    barRow->addWidget(timerChip_);
    saveIndicator_ = new SaveIndicator(feed_, bar);
    barRow->addWidget(saveIndicator_);
    // A write the offline queue holds has not reached the server: the badge must not say "Saved".
    const auto followQueue = [indicator = QPointer<SaveIndicator>(saveIndicator_)] {
        if (indicator) indicator->setWaiting(OfflineQueue::instance().pendingCount());
    };
    connect(&OfflineQueue::instance(), &OfflineQueue::pendingCountChanged, saveIndicator_, followQueue);
    followQueue();
    auto* fontButton = new FontScaleControlButton(fontScale_, bar);
    fontButton->setAccessibleName(QStringLiteral("Text size"));
    barRow->addWidget(fontButton);
    if (exam_type_rules::rulesFor(launch_.type).appBarButton == QLatin1String("Pause & Exit"))
        appBarAction_ = appBarButton(QStringLiteral("Pause & Exit"), QStringLiteral("pause"),
                                     [this] { startTask(QStringLiteral("ExamScreen.pause"), onPauseTap()); }, bar);
    else
        appBarAction_ = appBarButton(QStringLiteral("Review"), QString(), [this] { startTask(QStringLiteral("ExamScreen.review"), openBottomSheet()); }, bar);
    barRow->addWidget(appBarAction_);
    column->addWidget(bar);
    auto* progressRow = new QHBoxLayout;
    progressRow->setContentsMargins(16, 0, 16, 4);
    progressRow->addWidget(new ExamHeaderProgress(feed_, this));
    column->addLayout(progressRow);

    bodyStack_ = new QStackedWidget(this);
    auto* loading = new QWidget(bodyStack_);
    auto* loadingColumn = new QVBoxLayout(loading);
    loadingColumn->addWidget(new KitText(QStringLiteral("Loading questions…"), [](const QObject* c) { return AppTokens::body(c); }, loading),
                             0, Qt::AlignCenter);
    bodyStack_->addWidget(loading);

    auto* page = new QWidget;
    auto* pageRow = new QHBoxLayout(page);
    pageRow->setContentsMargins(0, 0, 0, 0);
    pageRow->setSpacing(0);
    auto* main = new QWidget(page);
    auto* mainColumn = new QVBoxLayout(main);
    mainColumn->setContentsMargins(24, 16, 24, 16);
    mainColumn->setSpacing(12);
    auto* header = new QHBoxLayout;
    headerLeft_ = new KitText(QString(), [](const QObject* c) { return AppTokens::titleMd(c); }, main);
    headerRight_ = new KitText(QString(), [](const QObject* c) { return AppTokens::base(c, 600, 14, AppTokens::ink2(c)); }, main);
    header->addWidget(headerLeft_);
    header->addStretch();
    header->addWidget(headerRight_);
    mainColumn->addLayout(header);
    miniStrip_ = new MiniPaletteStrip({}, [this](int i) { jump(i); }, 36, main);
    mainColumn->addWidget(miniStrip_);
    nudge_ = new SmartSkipNudge(feed_, [this] { skip(); }, kSkipNudgeSeconds, main);
    mainColumn->addWidget(nudge_);

    questionHost_ = new QWidget;
    questionColumn_ = new QVBoxLayout(questionHost_);
    questionColumn_->setContentsMargins(0, 0, 8, 0);
    questionColumn_->setSpacing(12);
    questionColumn_->addStretch();
    questionScroll_ = new QScrollArea(main);
    questionScroll_->setWidget(new FontScaledTextArea(questionHost_, fontScale_));
    questionScroll_->setWidgetResizable(true);
    // The question sits on the page's own background in both themes.
    questionScroll_->widget()->setAutoFillBackground(false);
    questionScroll_->viewport()->setAutoFillBackground(false);
    questionScroll_->setFrameShape(QFrame::NoFrame);
    questionScroll_->setFocusPolicy(Qt::NoFocus);
    // The scroll area would take the arrow keys for scrolling; in the exam they move questions.
    questionScroll_->installEventFilter(this);
    mainColumn->addWidget(questionScroll_, 1);
    auto* swipe = new QuestionSwipe(questionScroll_);
    connect(swipe, &QuestionSwipe::swiped, this, [this](bool forward) { forward ? next() : previous(); });

    bottomBar_ = new QWidget(main);
    mainColumn->addWidget(bottomBar_);
    pageRow->addWidget(main, 1);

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
    connect(store_, &ExamStore::currentQuestionIndexChanged, this, &ExamScreen::followCurrentQuestion);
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
    paletteIcon_->setVisible(compact_);
    if (wide_ && !panel_->isVisible()) refreshPalettes();
    panel_->setVisible(wide_);
    panelDivider_->setVisible(wide_);
}

void ExamScreen::refresh() {
    if (!store_ || !bodyStack_) return;
    bodyStack_->setCurrentIndex(store_->isLoading() ? 0 : 1);
    shortcuts_->setQuestionCount(int(store_->questionList().size()));
    const auto h = content::questionHeader(store_->currentQuestionIndex(), int(store_->questionList().size()));
    headerLeft_->setText(h.left);
    headerRight_->setText(h.right);
    refreshQuestion();
    refreshBottomBar();
    refreshPalettes();
}

// The question's views are made once and shown again with each question's content: a move
// changes texts, it does not build widgets (a question with pictures or tables rebuilds those).
void ExamScreen::refreshQuestion() {
    const auto& q = store_->question();
    const QString key = q ? q->sId.value_or(QString()) + QLatin1Char('#') + QString::number(store_->currentQuestionIndex()) : QString();
    if (key == shownQuestionKey_) {
        // Same question: only the chosen card changes.
        for (int i = 0; i < shownOptions_; ++i)
            if (cards_[i]) cards_[i]->setChosen(i == store_->selectedOptionIndex());
        return;
    }
    shownQuestionKey_ = key;
    const auto options = q ? q->options.value_or(QList<AnswerOptionWithShare>()) : QList<AnswerOptionWithShare>();
    if (!q) {
        if (questionView_) questionView_->hide();
    } else if (!questionView_) {
        questionView_ = new QuestionWidget(*q, ContentEnv{ImageLoader::of(this), nullptr}, questionHost_);
        questionColumn_->insertWidget(0, questionView_);
        questionView_->show();
    } else {
        questionView_->setQuestion(*q);
        questionView_->show();
    }
    for (int i = 0; i < options.size(); ++i) {
        const bool chosen = i == store_->selectedOptionIndex();
        if (i < cards_.size() && cards_[i]) {
            cards_[i]->setOption(options[i], chosen);
            cards_[i]->show();
            continue;
        }
        auto* card = new ExamOptionCard(options[i], chosen, [this, i] { selectOption(i); }, ContentEnv{ImageLoader::of(this), nullptr},
                                        questionHost_);
        // After the question and the cards before it, above the closing stretch; shown at once
        // (a layout would show it on the next turn of the event loop, and a click before that
        // would fall through it).
        questionColumn_->insertWidget(1 + i, card);
        card->show();
        cards_ << card;
    }
    // Cards past this question's options wait, hidden, for a question with more.
    for (qsizetype i = options.size(); i < cards_.size(); ++i)
        if (cards_[i]) cards_[i]->hide();
    shownOptions_ = int(options.size());
    questionScroll_->verticalScrollBar()->setValue(0);
}

void ExamScreen::refreshBottomBar() {
    if (!store_ || !bottomBar_) return;
    const int count = int(store_->questionList().size());
    const int index = store_->currentQuestionIndex();
    const bool chosen = store_->selectedOptionIndex() >= 0;
    // One change of question moves several store values; the bar is built once for them.
    const QString key = QStringLiteral("%1/%2/%3%4%5").arg(index).arg(count).arg(chosen).arg(store_->isMarkedForReview()).arg(store_->isGuess());
    if (key == bottomBarKey_) return;
    bottomBarKey_ = key;
    // The controls take the current flags; a focus in the bar goes back to the page's keys, as
    // it did when the controls were built anew.
    const bool hadFocus = bottomBar_->isAncestorOf(QApplication::focusWidget());
    ExamBottomControls::Setup setup;
    setup.marked = store_->isMarkedForReview();
    setup.guessed = store_->isGuess();
    setup.chosen = chosen;
    setup.onMark = [this] { toggleMark(); };
    setup.onGuess = [this] { toggleGuess(); };
    setup.navigation.isFirst = index <= 0;
    setup.navigation.isLast = count == 0 || index >= count - 1;
    setup.navigation.onPrevious = [this] { previous(); };
    setup.navigation.onNext = [this] { next(); };
    setup.navigation.onSubmit = [this] { bottomBarSubmit(); };
    // Made once, then given each question's flags.
    ExamBottomControls controls{mark_, guess_, prevNext_};
    if (mark_ && guess_ && prevNext_) controls.apply(setup);
    else controls = ExamBottomControls::rebuild(bottomBar_, setup);
    mark_ = controls.mark;
    guess_ = controls.guess;
    prevNext_ = controls.prevNext;
    // Keys keep working after a click on a control that was replaced.
    if (hadFocus && shortcuts_) shortcuts_->setFocus(Qt::OtherFocusReason);
}

void ExamScreen::refreshPalettes() {
    // Both palettes redraw once per turn of the event loop, however many store values moved.
    if (palettesPending_) return;
    palettesPending_ = true;
    QMetaObject::invokeMethod(this, [this] {
        palettesPending_ = false;
        redrawPalettes();
    }, Qt::QueuedConnection);
}

void ExamScreen::redrawPalettes() {
    if (!store_ || !miniStrip_) return;
    const auto cells = content::miniPaletteCells(store_->questionList(), store_->ansList(), store_->currentQuestionIndex());
    miniStrip_->setVisible(cells.size() >= kMiniPaletteFrom);
    miniStrip_->setCells(cells);
    // The desktop map is drawn only while the wide layout shows it.
    if (wide_) panel_->setCells(cells);
}

QString ExamScreen::headerLeftText() const { return headerLeft_ ? headerLeft_->text() : QString(); }
QString ExamScreen::headerRightText() const { return headerRight_ ? headerRight_->text() : QString(); }

QList<ExamOptionCard*> ExamScreen::optionCards() const {
    QList<ExamOptionCard*> out;
    for (int i = 0; i < shownOptions_ && i < cards_.size(); ++i)
        if (cards_[i]) out << cards_[i];
    return out;
}

// ---- answering ---------------------------------------------------------------------------

QString ExamScreen::chosenValue() const {
    const auto& q = store_->question();
    const int i = store_->selectedOptionIndex();
    if (!q || !q->options || i < 0 || i >= q->options->size()) return {};
    return (*q->options)[i].value.value_or(QString());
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

// Every save is complete when this returns (the store, the engine and the local session are
// written synchronously), so a move that follows never leaves an answer unsaved locally.
void ExamScreen::saveAns(bool afterOptionChange) {
    const auto& q = store_->question();
    if (!q) return;
    const QString questionId = q->sId.value_or(QString());
    qCDebug(lcTimedExam) << "INDEX ==== > " << store_->currentQuestionIndex() << "Question ID ==== > " << questionId;
    const QString chosen = chosenValue();
    const bool marked = store_->isMarkedForReview();
    const bool guessed = store_->isGuess();
    if (afterOptionChange) {
        const ExamAnsModel* earlier = store_->answerFor(questionId);
        previousSelected_ = earlier && !earlier->selectedOption.isEmpty() && earlier->selectedOption != chosen
                                ? std::optional<QString>(earlier->selectedOption)
                                : std::nullopt;
    }
    ExamAnsModel record = makeExamAnswer({launch_.userexamId, questionId, chosen, marked, guessed, timeText(), store_->tracker().getCurrentTime()});
    store_->onAns(record, previousSelected_);
    if (!afterOptionChange) previousSelected_.reset();
    record.previousSelected = previousSelected_;
    const int index = store_->currentQuestionIndex();
    // Each write of the engine and the session rewrites the whole attempt record (every
    // answer), so the re-save of an answer that did not change (the save before every move)
    // skips them.
    const auto state = std::make_tuple(chosen, marked, guessed);
    const auto last = savedLocally_.constFind(questionId);
    const qint64 questionSeconds = exam_type_rules::parseHmsToSeconds(record.timePerQuestion);
    if (last == savedLocally_.constEnd() || *last != state) {
        mirrorToEngine(index, chosen, marked, guessed);
        // An option taken back is written as none (an absent option would keep the old one).
        if (services_) services_->sessions().updateAnswer(questionId, index, chosen, guessed, marked, questionSeconds);
        savedLocally_.insert(questionId, state);
    }
    // A timed attempt is judged only when it is submitted: the answer's event carries no verdict.
    const QString topic = launch_.paper && launch_.paper->examName && !launch_.paper->examName->isEmpty() ? *launch_.paper->examName : launch_.examName;
    startTask(QStringLiteral("trackMcqAnswer"),
              quietly(AnalyticsService::trackMcqAnswer(questionId, topic, std::nullopt, int(questionSeconds), guessed)));
    postAnswer(record);
}

void ExamScreen::mirrorToEngine(int index, const QString& chosen, bool marked, bool guessed) {
    if (!services_) return;
    ExamEngine& engine = services_->engine();
    if (!engine.state() || engine.state()->attemptId != launch_.userexamId) return;
    try {
        if (chosen.isEmpty()) engine.clearAnswer(index);
        else engine.selectAnswer(index, chosen);
        const ExamState* state = engine.state();
        const auto& section = state->sections.value(state->currentSectionIndex);
        if (index < 0 || index >= section.answers.size()) return;
        const QuestionAnswer& a = section.answers[index];
        if (a.markedForReview != marked) engine.toggleReview(index);
        if (a.guessed != guessed) engine.toggleGuess(index);
    } catch (const std::exception& e) {
        qCDebug(lcTimedExam) << "engine mirror skipped:" << e.what();
    }
}

void ExamScreen::postAnswer(const ExamAnsModel& record) {
    const auto post = exam_type_rules::rulesFor(launch_.type).perAnswerPost;
    if (post == exam_type_rules::PerAnswerPost::none || record.userExamId.isEmpty() || record.questionId.isEmpty()) return;
    const bool mock = post == exam_type_rules::PerAnswerPost::fullTestAnswer;
    ApiService::AnswerWrite w{record.userExamId, record.questionId, record.selectedOption, record.attempted, record.attemptedMarkedForReview,
                              record.skipped, record.markedForReview, record.guess, record.time,
                              mock ? record.timePerQuestion : QString(), record.previousSelected.value_or(QString())};
    startTask(QStringLiteral("ExamScreen.postAnswer"), postQuietly(w, mock));
}

void ExamScreen::move(const std::function<void()>& storeMove) {
    if (!store_ || store_->questionList().isEmpty()) return;
    if (store_->question()) {
        saveAns(false);
        // Written with the next position (the store books the left question's time on the move).
        leftQuestion_ = std::make_pair(store_->question()->sId.value_or(QString()), store_->currentQuestionIndex());
    }
    storeMove();
}

// Whatever moved the store (a key, a button, either palette), the engine's per-question clock
// and the saved session follow the question on screen.
void ExamScreen::followCurrentQuestion() {
    // The position is written once the move is painted (a timer event comes after the posted
    // paint), once however far the store moved; the answer itself was saved before the move.
    // Each write rewrites the whole attempt record, which would cost the frame.
    if (!positionWrite_) {
        positionWrite_ = new QTimer(this);
        positionWrite_->setSingleShot(true);
        positionWrite_->setInterval(0);
        connect(positionWrite_, &QTimer::timeout, this, [this] {
            if (!tornDown_) writeCurrentQuestion();
        });
    }
    positionWrite_->start();
}

void ExamScreen::writeCurrentQuestion() {
    if (!services_ || !store_) return;
    const int index = store_->currentQuestionIndex();
    std::optional<McqSessionPersistence::QuestionTime> left;
    if (leftQuestion_) {
        if (const ExamAnsModel* record = store_->answerFor(leftQuestion_->first))
            left = McqSessionPersistence::QuestionTime{leftQuestion_->first, leftQuestion_->second,
                                                       exam_type_rules::parseHmsToSeconds(record->timePerQuestion)};
        leftQuestion_.reset();
    }
    const qint64 elapsed = elapsedSeconds();
    lastTimerWrite_ = elapsed;
    services_->sessions().updatePosition(index, elapsed, left);
    try {
        if (services_->engine().state() && services_->engine().state()->attemptId == launch_.userexamId)
            services_->engine().goToQuestion(index);
    } catch (const std::exception&) {
        // The engine's clock is a convenience; the move stands.
    }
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

bool ExamScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == questionScroll_ && event->type() == QEvent::KeyPress && shortcuts_) {
        QApplication::sendEvent(shortcuts_, event);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ExamScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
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
    auto asked = ExamPauseDialog::show(this);
    const bool pause = co_await std::move(asked);
    if (!self || !pause || !isVisible()) co_return;
    saveAns(false);
    // The pause keeps the time used and when it stopped (the resume sheet shows both).
    writeTimer();
    if (services_) services_->sessions().markPaused();
    closeScreens(1);
}

QCoro::Task<void> ExamScreen::onBackPressed() {
    QPointer<ExamScreen> self(this);
    if (!store_) co_return;
    if (store_->currentQuestionIndex() >= 1) {
        previous();
        co_return;
    }
    bool leave = false;
    if (exam_type_rules::rulesFor(launch_.type).exitDialog == exam_type_rules::ExitDialog::test) {
        auto asked = CustomTestCancelDialogBox::show(this, nullptr, countdown_, {[self] {
                                                         if (self && self->store_) self->store_->disposeStore();
                                                     }});
        leave = co_await std::move(asked);
    } else if (auto* mockExit = AppScope::find<MockExitDialogProvider>(this)) {
        // The mock's own question, with the attempt's live figures; leaving stops this countdown.
        auto asked = mockExit->confirmLeave(this, [self] {
            if (self && self->countdown_) self->countdown_->stop();
        });
        leave = co_await std::move(asked);
    } else {
        const auto counts = analyzeQuestionStatus(store_->ansList(), int(store_->questionList().size()));
        ExitConfirmDialog::Texts texts{QStringLiteral("Leave this exam?"),
                                       QStringLiteral("%1 of %2 answered · %3 left")
                                           .arg(content::answeredOf(counts))
                                           .arg(store_->questionList().size())
                                           .arg(timeText()),
                                       QStringLiteral("Continue Exam"), QStringLiteral("Leave Exam"), QStringLiteral("logout")};
        auto asked = ExitConfirmDialog::show(this, texts);
        const QVariant answer = co_await std::move(asked);
        leave = answer.isValid() && answer.toBool();
        if (self && leave) kit_host::openRoute(this, QStringLiteral("alltestcategory"));
    }
    if (!self || !leave) co_return;
    tearDown();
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
    switch (content::bottomBarSubmit(launch_.type, timeText())) {
    case content::SubmitEntry::lastQuestionNotice:
        startTask(QStringLiteral("ExamScreen.lastQuestion"),
                  BottomToast::showSnackBar(this, content::lastQuestionNotice(timeText()), AppTokens::ink(this), 3000));
        break;
    case content::SubmitEntry::summary: startTask(QStringLiteral("ExamScreen.summary"), openBottomSheet()); break;
    case content::SubmitEntry::confirm: startTask(QStringLiteral("ExamScreen.confirm"), showSubmitConfirmation()); break;
    }
}

void ExamScreen::panelSubmit() { startTask(QStringLiteral("ExamScreen.confirm"), showSubmitConfirmation()); }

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
    auto asked = SubmitConfirmDialog::show(this, o);
    const QVariant answer = co_await std::move(asked);
    if (!self || !(answer.isValid() && answer.toBool()) || !isVisible()) co_return;
    auto submit = doFinalSubmit();
    co_await std::move(submit);
}

QCoro::Task<void> ExamScreen::openBottomSheet() {
    if (!store_) co_return;
    // The counts are taken once, when the summary opens.
    auto holder = std::make_shared<QPointer<SubmissionSummaryDialog>>();
    SubmissionSummaryDialog::Props props;
    props.timeLeft = timeText();
    props.rows = content::summaryRows(analyzeQuestionStatus(store_->ansList(), int(store_->questionList().size())));
    props.buttons = content::summaryButtons(launch_.type, props.timeLeft);
    props.busy = [self = QPointer<ExamScreen>(this)] { return !self || !self->store_ || self->store_->isLoading(); };
    props.onSubmit = [self = QPointer<ExamScreen>(this), holder] {
        if (self) startTask(QStringLiteral("ExamScreen.summarySubmit"), self->summarySubmit(*holder));
    };
    auto* dialog = new SubmissionSummaryDialog(props);
    *holder = dialog;
    auto shown = SubmissionSummaryDialog::show(this, dialog);
    co_await std::move(shown);
}

QCoro::Task<void> ExamScreen::refreshAfterSubmit() {
    QPointer<ExamScreen> self(this);
    auto* tests = AppScope::find<TestCategoryStore>(this);
    if (launch_.type == QLatin1String("McqExam") && tests) {
        const QString sid = launch_.paper && launch_.paper->sid ? *launch_.paper->sid : launch_.id;
        auto refresh = tests->onExamAttemptList(sid);
        co_await std::move(refresh);
    }
    // The bookmark and custom types refresh the analysis of their own test only; without a test
    // id there is nothing of the student's to refresh (another test's analysis would be).
    static const QStringList customTypes{QStringLiteral("McqBookmark"), QStringLiteral("MockBookmark"), QStringLiteral("Custom")};
    if (!customTypes.contains(launch_.type) || launch_.customTestId.isEmpty()) co_return;
    if (auto* refresher = AppScope::find<CustomAnalysisRefresher>(this))
        refresher->refreshCustomAnalysis(launch_.type, launch_.customTestId, launch_.isAllQSolve);
}

QCoro::Task<void> ExamScreen::doFinalSubmit() {
    QPointer<ExamScreen> self(this);
    if (!store_) co_return;
    store_->setSubmit(true);
    if (countdown_) countdown_->stop();
    if (store_->question()) saveAns(false);
    if (services_) {
        try {
            services_->engine().finalizeForSubmit();
        } catch (const std::exception& e) {
            qCDebug(lcTimedExam) << "finalize:" << e.what();
        }
    }
    if (launch_.type == QLatin1String("MockExam")) {
        // Every unsaved answer goes first; a submitted mock is never offered for resume.
        auto save = store_->onAnsSave();
        co_await std::move(save);
        if (!self) co_return;
        if (services_) {
            services_->sessions().completeSession();
            startTask(QStringLiteral("MockExamLock.release"), services_->mockExamLock().release());
        }
        if (auto* tests = AppScope::find<TestCategoryStore>(this))
            startTask(QStringLiteral("onAllExamAttemptList"), tests->onAllExamAttemptList(launch_.id));
        tearDown();
        if (isVisible()) openMockDetail();
        co_return;
    }
    QWidget* box = launch_.type == QLatin1String("McqExam") ? showLoadingDialog(this, submittingText()) : showLoadingDialog(this);
    auto save = store_->onAnsSave();
    const bool saved = co_await std::move(save);
    if (!self) co_return;
    if (launch_.type == QLatin1String("McqExam")) {
        auto submitted = submitTest(saved);
        const bool delivered = co_await std::move(submitted);
        if (!self) co_return;
        if (!delivered) {
            kit_host::close(box);
            co_return leaveUndelivered(saved);
        }
    } else if (services_) {
        services_->sessions().completeSession();
    }
    auto refresh = refreshAfterSubmit();
    co_await std::move(refresh);
    if (!self) co_return;
    kit_host::close(box);
    tearDown();
    if (!isVisible()) co_return;
    if (launch_.returnsResult) {
        if (Navigator* nav = Navigator::of(this)) nav->pop(QVariant(true));
        co_return;
    }
    if (launch_.type == QLatin1String("McqExam")) co_return openTestReport();
    const bool bookmarkType = launch_.type != QLatin1String("MasterTest");
    closeScreens(bookmarkType ? 3 : 2);
}

QCoro::Task<void> ExamScreen::summarySubmit(QPointer<SubmissionSummaryDialog> dialog) {
    QPointer<ExamScreen> self(this);
    if (!store_) co_return;
    store_->setSubmit(true);
    if (countdown_) countdown_->stop();
    if (launch_.type == QLatin1String("MockExam")) {
        // The same finalisation as every other ending: the last answer and any unsaved one go
        // out before the attempt is left, and the attempt is no longer offered for resume.
        if (dialog) kit_host::close(dialog, true);
        auto submit = doFinalSubmit();
        co_await std::move(submit);
        co_return;
    }
    QWidget* box = launch_.type == QLatin1String("McqExam") ? showLoadingDialog(this, submittingText()) : showLoadingDialog(this);
    if (store_->question()) saveAns(false);
    if (services_) {
        if (launch_.type != QLatin1String("McqExam")) services_->sessions().completeSession();
        startTask(QStringLiteral("MockExamLock.release"), services_->mockExamLock().release());
    }
    auto save = store_->onAnsSave();
    const bool saved = co_await std::move(save);
    if (!self) co_return;
    if (launch_.type == QLatin1String("McqExam")) {
        auto submitted = submitTest(saved);
        const bool delivered = co_await std::move(submitted);
        if (!self) co_return;
        if (!delivered) {
            kit_host::close(box);
            if (dialog) kit_host::close(dialog, true);
            co_return leaveUndelivered(saved);
        }
    }
    auto refresh = refreshAfterSubmit();
    co_await std::move(refresh);
    if (!self) co_return;
    kit_host::close(box);
    if (dialog) kit_host::close(dialog, true);
    tearDown();
    if (!isVisible()) co_return;
    closeScreens(launch_.type == QLatin1String("MasterTest") ? 1 : 2);
}

// The server freezes a test's answers when it is submitted: the submission goes only once every
// answer is there. One that cannot go now is held (answers and submission are sent later) and
// the attempt is no longer offered for resuming; answers the server refused stay in the
// resumable session instead, so nothing is lost.
QCoro::Task<bool> ExamScreen::submitTest(bool answersKept) {
    QPointer<ExamScreen> self(this);
    bool delivered = false;
    int waiting = 0;
    // The server could not take the last answers a moment ago: sending the queue and the
    // submission now would only make the student wait for each of their tries. The submission
    // is held at once; it goes after its answers once the server is back.
    const bool serverAway = store_ && store_->lastSaveOutcome() == AnswerBatchOutcome::queued;
    if (answersKept && serverAway) {
        if (auto* held = AppScope::find<HeldTestSubmissions>(this)) held->hold(launch_.userexamId, launch_.id);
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
        auto submitted = recordSubmission(launch_.userexamId);
        delivered = co_await std::move(submitted);
        if (!self) co_return delivered;
    }
    if (delivered || answersKept) {
        if (!delivered)
            if (auto* held = AppScope::find<HeldTestSubmissions>(this)) held->hold(launch_.userexamId, launch_.id);
        if (services_) services_->sessions().completeSession();
    }
    co_return delivered;
}

// Back on the test's page without a report: it shows the attempt as waiting (or, when the
// answers could not be kept, as paused with them).
void ExamScreen::leaveUndelivered(bool answersKept) {
    QWidget* below = parentWidget();
    tearDown();
    if (!isVisible()) return;
    if (answersKept && below)
        startTask(QStringLiteral("ExamScreen.heldNotice"), BottomToast::showSnackBar(below, HeldTestSubmissions::notice(), AppTokens::warning(below), 6000));
    closeScreens(1);
}

void ExamScreen::closeScreens(int pages) {
    tearDown();
    Navigator* nav = Navigator::of(this);
    if (!nav) return;
    for (int i = 0; i < pages && nav->canPop(); ++i) nav->pop();
}

// A submitted test shows its report over the test's hub: the exam took the instruction page's
// place, so the hub is the page beneath it, and back from the report lands there.
void ExamScreen::openTestReport() {
    Navigator* nav = Navigator::of(this);
    if (!nav) return;
    const QVariantMap args{{exam_report::kPaperKey, launch_.paper ? QVariant::fromValue(*launch_.paper) : QVariant()},
                           {exam_report::kUserExamIdKey, launch_.userexamId}};
    nav->pop();
    startTask(QStringLiteral("examReportScreen"), ignoreRouteResult(nav->pushNamed(exam_report::kReportRoute, args)));
}

// The submitted mock's detail page takes the place of the screen under the exam (its
// instruction screen), so back from there does not lead into the finished attempt.
void ExamScreen::openMockDetail() {
    Navigator* nav = Navigator::of(this);
    if (!nav) return;
    const QVariantMap args = content::mockDetailArguments(launch_);
    nav->pop();
    auto opened = nav->canPop() ? nav->pushReplacementNamed(QStringLiteral("allselecttestlist"), args)
                                : nav->pushNamed(QStringLiteral("allselecttestlist"), args);
    startTask(QStringLiteral("allselecttestlist"), ignoreRouteResult(std::move(opened)));
}

// The page lies on the theme's own background, whatever the window behind it was painted with.
void ExamScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}
