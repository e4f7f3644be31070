#include "app/modules/timed_exam/view/test_exam_screen.h"
#include "app/modules/shared_attempt/shared_attempt.h"
#include "app/modules/timed_exam/view/exam_leave_keys.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/helpers/theme_manager.h"
#include "app/helpers/spacing.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/test_store/test_store.h"
#include "app/modules/timed_exam/store/exam_store.h"
#include "app/modules/timed_exam/store/hms_text.h"
#include "app/modules/timed_exam/view/classic_test_view_rules.h"
#include "app/modules/timed_exam/view/exam_option_card.h"
#include "app/modules/timed_exam/view/question_pallet.h"
#include "app/modules/timed_exam/view/question_pallet_drawer.h"
#include "app/modules/timed_exam/view/question_widget.h"
#include "app/modules/timed_exam/view/sign_in_again_prompt.h"
#include "app/modules/timed_exam/view/submission_summary_dialog.h"
#include "app/services/platform/exam_mode_service.h"
#include "app/services/settings/exam_font_scale.h"
#include "app/services/sync/offline_queue.h"
#include "app/shell/kit_sheet_actions.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/ask_faculty_form.h"
#include "app/widgets/attempt/attempt_controls.h"
#include "app/widgets/attempt/attempt_palette_button.h"
#include "app/widgets/attempt/exam_font_scale_views.h"
#include "app/widgets/attempt/exam_keyboard_shortcuts.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/custom_test_cancel_dialog_box.h"
#include "app/widgets/exam_palette_colors.h"
#include "app/widgets/image_loader.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/mcq_question_pallet.h"
#include "app/widgets/page_scroll_keys.h"
#include "app/widgets/report_issue_form.h"
#include "app/widgets/sheet_parts.h"

using sheet_parts::CtaButton;

namespace {
namespace test_exam_screen_detail {

constexpr double kDrawerShare = 0.22;
// A drag that starts this close to the left edge and goes this far right opens the drawer.
constexpr int kDrawerEdgeGrab = 16;
constexpr int kDrawerEdgeDrag = 48;
constexpr int kRoundControl = 54;
// The narrow bar's room between the back arrow and the palette picture, spacing included.
constexpr int kPaletteGap = 22;

// The backend's calls are plain functions that start coroutines owning their arguments, so a
// call in flight never reaches into a closure that died with the screen.
QCoro::Task<void> postVia(QPointer<TestCategoryStore> store, ApiService::AnswerWrite write) {
    if (store) co_await store->userAnswerTest(std::move(write));
}

// The question's saved answer as the store holds it after the lookup. The store keeps its last
// record when a lookup makes no request (offline): that record belongs to another question and
// must not dress this one.
QCoro::Task<std::optional<UserExamAnswer>> fetchVia(QPointer<TestCategoryStore> store, QString userExamId, QString questionId) {
    if (!store) co_return std::nullopt;
    co_await store->questionAnswerById(userExamId, questionId);
    if (!store || !store->userAnswerExam()) co_return std::nullopt;
    const UserExamAnswer& saved = *store->userAnswerExam();
    if (saved.questionId && *saved.questionId != questionId) co_return std::nullopt;
    co_return saved;
}

QCoro::Task<void> countsVia(QPointer<TestCategoryStore> store, QString userExamId) {
    if (store) co_await store->getQuestionPalleteCount(userExamId);
}

QCoro::Task<MockClaimResult> claimVia(QPointer<AttemptEngineServices> services, QString id, bool transfer) {
    if (!services) co_return MockClaimResult{false, std::nullopt, QStringLiteral("no_session")};
    co_return co_await services->mockClaims().claim(id, transfer);
}

QCoro::Task<bool> askTransferVia(QPointer<QWidget> context, MockClaimResult result) {
    if (!context) co_return false;
    co_return co_await attempt_engine::showMockConflictDialog(context, result);
}

CtaButton* roundButton(const QString& icon, const QString& name, std::function<void()> onTap, QWidget* parent) {
    auto* b = new CtaButton(CtaButton::Kind::outline, QString(), icon, std::move(onTap), kRoundControl, parent);
    b->setFixedSize(kRoundControl, kRoundControl);
    b->setAccessibleName(name);
    return b;
}

// The chosen option filled with the accent, its text light on it (the theme's ink where a light
// accent would swallow white), edged in the selection purple at half strength.
ExamOptionCard::ChosenLook classicChosenOptionLook() {
    return {&AppTokens::accent, [](const QObject*) { return kit_color::at(ThemeManager::selectedBorder(), 0.5); },
            &AppTokens::onAccent};
}

}  // namespace test_exam_screen_detail
}  // namespace

using namespace test_exam_screen_detail;

TestExamScreen::TestExamScreen(ClassicTestLaunch launch, QWidget* parent) : QWidget(parent), launch_(std::move(launch)) {
    setObjectName(QStringLiteral("TestExamScreen"));
    setAccessibleName(QStringLiteral("Timed test"));
    setFocusPolicy(Qt::StrongFocus);
}

// Closed with the attempt still open (the window closing, the program quitting, a page that
// replaced it): its session keeps where the student was and the time used, and is let go of so
// that the next start offers it.
TestExamScreen::~TestExamScreen() {
    if (!session_) return;
    keepTime(true);
    if (engine_) session_->moved(engine_->index());
    session_->release();
}

// ---- start-up ------------------------------------------------------------------------------------

void TestExamScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    store_ = AppScope::find<TestCategoryStore>(this);
    services_ = AppScope::find<AttemptEngineServices>(this);
    session_.emplace(services_);
    // A resume opens the attempt where the student left it, its countdown at the time left.
    if (const std::optional<McqSessionState> resumed = session_->begin(launch_)) launch_ = ClassicTestSession::resumedLaunch(launch_, *resumed);
    engine_ = new ClassicTestEngine(launch_, makeBackend(), this);
    connect(engine_, &ClassicTestEngine::changed, this, &TestExamScreen::refresh);
    connect(engine_, &ClassicTestEngine::changed, this, [this] { session_->moved(engine_->index()); });
    connect(engine_->timer(), &QTimer::timeout, this, [this] { keepTime(false); });
    // The program quitting over the test keeps its time to the second.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { keepTime(true); });
    connect(engine_, &ClassicTestEngine::submissionDue, this,
            [this] { startTask(QStringLiteral("TestExamScreen.submission"), showSubmissionSheet(false)); });
    connect(engine_, &ClassicTestEngine::timeUp, this, [this] {
        startTask(QStringLiteral("TestExamScreen.timeUpToast"),
                  BottomToast::showBottomToastOverlay(AppTokens::accent(this), this, QStringLiteral("Your Exam Time is Up!")));
    });
    connect(engine_, &ClassicTestEngine::timeUpSheetDue, this,
            [this] { startTask(QStringLiteral("TestExamScreen.timeUp"), showSubmissionSheet(true)); });
    connect(engine_, &ClassicTestEngine::claimAbandoned, this, [this] { startTask(QStringLiteral("TestExamScreen.back"), onBackPressed()); });
    connect(engine_, &ClassicTestEngine::claimFailed, this, [this] {
        startTask(QStringLiteral("TestExamScreen.claimFailed"),
                  BottomToast::showSnackBar(this, QStringLiteral("Network busy — answers will sync when reconnected."),
                                            AppTokens::warning(this), 3000));
    });
    // An answer refused for an expired sign-in waits in the queue; after signing in again the
    // student is back on this page and the queue delivers it with the new sign-in.
    auto* signIn = new SignInAgainPrompt(this);
    connect(signIn, &SignInAgainPrompt::returned, this, [] {
        startTask(QStringLiteral("TestExamScreen.flushAfterSignIn"), []() -> QCoro::Task<void> {
            auto flush = OfflineQueue::instance().flush();
            co_await std::move(flush);
        }());
    });
    buildChrome();
    engine_->start();
    refreshLayout();
    refresh();
}

void TestExamScreen::keepAnswer(const ApiService::AnswerWrite& write) {
    if (!session_ || !engine_) return;
    const QList<test_data::TestData>& questions = engine_->questions();
    for (int i = 0; i < questions.size(); ++i)
        if (questions[i].sId.value_or(QString()) == write.questionId) return session_->answered(i, write);
}

void TestExamScreen::keepTime(bool now) {
    if (session_ && engine_ && engine_->hasTimeLimit()) session_->keepTime(elapsedSeconds(), now);
}

qint64 TestExamScreen::elapsedSeconds() const {
    const std::optional<qint64> total = classic_answer_rules::parseDuration(engine_->launch().paper.timeDuration);
    const RemainingTimeHolder& left = engine_->remainingTime();
    if (!total || !left) return 0;
    return std::max<qint64>(*total - left->seconds(), 0);
}

ClassicTestBackend TestExamScreen::makeBackend() {
    ClassicTestBackend b;
    QPointer<TestCategoryStore> store = store_;
    QPointer<AttemptEngineServices> services = services_;
    QPointer<QWidget> context(this);
    QPointer<TestExamScreen> self(this);
    b.postAnswer = [store, self](ApiService::AnswerWrite w) {
        if (self) self->keepAnswer(w);
        return postVia(store, std::move(w));
    };
    b.fetchAnswer = [store](QString ue, QString q) { return fetchVia(store, std::move(ue), std::move(q)); };
    b.loadCounts = [store](QString ue) { return countsVia(store, std::move(ue)); };
    b.claim = [services](QString id, bool transfer) { return claimVia(services, std::move(id), transfer); };
    b.askTransfer = [context](MockClaimResult r) { return askTransferVia(context, std::move(r)); };
    b.release = [services](QString id) {
        if (services) startTask(QStringLiteral("TestExamScreen.release"), services->mockClaims().release(id));
    };
    b.setExamMode = [](bool on) { ExamModeService::instance().setExamMode(on); };
    b.recordResume = [services](bool practice, QString examId, QString title, int total, QString userExamId) {
        if (!services) return;
        if (practice)
            services->smartResume().recordCustomTest(1, examId, title, total, userExamId);
        else
            services->smartResume().recordMockExam(1, examId, title, total, userExamId);
    };
    b.reviewMark = [store, services](int index, bool marked) {
        if (!store || !services || index < 0 || index >= store->qutestionList().size()) return;
        const test_data::TestData& question = store->qutestionList()[index];
        if (marked)
            services->dailyReviewRecorder().recordReviewMark(question, question.examId.value_or(QString()));
        else
            services->dailyReviewRecorder().recordReviewUnmark(question);
    };
    return b;
}

// ---- layout --------------------------------------------------------------------------------------

void TestExamScreen::buildChrome() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildAppBar());
    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    drawer_ = new QuestionPalletDrawer(launch_.paper, launch_.userExamId, [this](int p) { jumpFromDrawer(p); }, this);
    drawer_->setOnStatesPainted([this](const QList<test_data::TestData>& q) { keepPaintedStates(q); });
    body->addWidget(drawer_);
    body->addWidget(buildQuestionColumn(), 1);
    column->addLayout(body, 1);
}

// [<-] [palette] ...... " 00:29:59" [Aa] (spinner) ...... [Submit]
QWidget* TestExamScreen::buildAppBar() {
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("TestExamAppBar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(Space::s16, 10, Space::s16, 10);
    row->setSpacing(Space::s12);
    back_ = new CtaButton(CtaButton::Kind::ghost, QString(), QStringLiteral("arrow_back"),
                          [this] { startTask(QStringLiteral("TestExamScreen.exit"), askExit()); }, 40, bar);
    back_->setAccessibleName(QStringLiteral("Exit test"));
    row->addWidget(back_);
    row->addSpacing(kPaletteGap - row->spacing());  // the row's own spacing counts in the gap
    paletteIcon_ = new AttemptPaletteButton([this] { openPaletteSheet(); }, bar);
    row->addWidget(paletteIcon_);
    row->addStretch(1);
    countdown_ = new KitText(QString(), [](const QObject* c) { return AppTokens::numeric(c, 15); }, bar);
    countdown_->setAccessibleName(QStringLiteral("Time left"));
    row->addWidget(countdown_);
    auto* font = new FontScaleControlButton(AppScope::find<ExamFontScale>(this), bar);
    font->setAccessibleName(QStringLiteral("Text size"));
    row->addWidget(font);
    spinner_ = new KitSpinner(18, 2, &AppTokens::accent, bar);
    spinner_->setAccessibleName(QStringLiteral("Saving"));
    row->addWidget(spinner_);
    row->addStretch(1);
    submit_ = new CtaButton(CtaButton::Kind::primary, QStringLiteral("Submit"), QString(), [this] { engine_->requestSubmission(); }, 36, bar);
    submit_->setAccessibleName(QStringLiteral("Submit test"));
    row->addWidget(submit_);
    return bar;
}

QWidget* TestExamScreen::buildQuestionColumn() {
    auto* main = new QWidget(this);
    auto* column = new QVBoxLayout(main);
    column->setContentsMargins(Space::s24, Space::s16, Space::s24, Space::s16);
    column->setSpacing(Space::s12);
    auto* header = new QHBoxLayout;
    header->setSpacing(Space::s12);
    header_ = new KitText(QString(), [](const QObject* c) { return AppTokens::titleLg(c); }, main);
    header->addWidget(header_);
    header->addStretch(1);
    header->addWidget(new AttemptHelpButtons([this] { openHelp(false); }, [this] { openHelp(true); }, main));
    counter_ = new KitText(QString(), [](const QObject* c) { return AppTokens::base(c, 600, 14, AppTokens::ink2(c)); }, main);
    header->addWidget(counter_);
    column->addLayout(header);

    questionHost_ = new QWidget;
    questionColumn_ = new QVBoxLayout(questionHost_);
    questionColumn_->setContentsMargins(0, 0, Space::s8, 0);
    questionColumn_->setSpacing(Space::s12);
    questionScroll_ = new QScrollArea(main);
    questionScroll_->setWidget(new FontScaledTextArea(questionHost_, AppScope::find<ExamFontScale>(this)));
    questionScroll_->setWidgetResizable(true);
    // The question sits on the page's own background in both themes.
    questionScroll_->widget()->setAutoFillBackground(false);
    questionScroll_->viewport()->setAutoFillBackground(false);
    questionScroll_->setFrameShape(QFrame::NoFrame);
    // A long question (an image over its options) is scrolled by the page keys from any control.
    PageScrollKeys::serve(questionScroll_);
    column->addWidget(questionScroll_, 1);
    bottomPanel_ = buildBottomPanel();
    column->addWidget(bottomPanel_);
    return main;
}

//   [ Mark for review ] [ Guess ]
//            (<)   (>)
QWidget* TestExamScreen::buildBottomPanel() {
    auto* panel = new QWidget(this);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, Space::s8, 0, 0);
    column->setSpacing(Space::s12);
    togglesRow_ = new QHBoxLayout;
    togglesRow_->setSpacing(10);
    column->addLayout(togglesRow_);
    auto* moves = new QHBoxLayout;
    moves->setSpacing(16);
    moves->addStretch(1);
    previous_ = roundButton(QStringLiteral("arrow_back"), QStringLiteral("Previous question"), [this] { engine_->previous(); }, panel);
    next_ = roundButton(QStringLiteral("arrow_forward"), QStringLiteral("Next question"),
                        [this] { startTask(QStringLiteral("TestExamScreen.next"), engine_->next()); }, panel);
    moves->addWidget(previous_);
    moves->addWidget(next_);
    moves->addStretch(1);
    column->addLayout(moves);
    // On a 4K window the toggles and the steps keep one column in the middle of the question's
    // pane, not its whole width.
    ColumnSides::keep(panel, 0);
    return panel;
}

void TestExamScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (slideDrawer_) slideDrawer_->setGeometry(rect());
    refreshLayout();
}

void TestExamScreen::refreshLayout() {
    if (!drawer_) return;
    const bool wide = classic_test_view::isWide(window()->size());
    drawer_->setFixedWidth(int(width() * kDrawerShare));
    drawer_->setVisible(wide);
    paletteIcon_->setVisible(!wide);
    if (wide && !wide_) drawerKey_.clear();
    wide_ = wide;
    if (engine_) refreshDrawer();
}

// ---- drawing the state ---------------------------------------------------------------------------

void TestExamScreen::refresh() {
    if (!engine_ || !header_) return;
    // The countdown follows its own holder, which a palette re-start replaces.
    RemainingTimeNotifier* holder = engine_->remainingTime().get();
    if (holder && holder != watchedHolder_) {
        watchedHolder_ = holder;
        connect(holder, &RemainingTimeNotifier::changed, countdown_,
                [this](qint64 s) { countdown_->setText(classic_test_view::countdownText(s)); });
    }
    countdown_->setText(countdownText());
    const test_data::TestData* q = engine_->current();
    header_->setText(headerText());
    counter_->setText(q ? counterText() : QString());
    spinner_->setVisible(engine_->busy());
    previous_->setActive(!engine_->atStart());
    refreshQuestion();
    refreshToggles();
    refreshDrawer();
}

// The side palette asks the server again whenever what it shows may have changed: another
// question, another choice or toggle, or a save that has just landed. Only then: a redraw that
// changes none of these (a resize, a countdown tick) would repeat the same request for the
// same answer.
void TestExamScreen::refreshDrawer() {
    if (!drawer_) return;
    drawer_->setCurrent(engine_->index());
    const ClassicTestEngine::Toggles& t = engine_->toggles();
    const QString key = QStringLiteral("%1/%2/%3%4%5/%6")
                            .arg(engine_->index())
                            .arg(engine_->selectedIndex())
                            .arg(t.markedForReview)
                            .arg(t.attemptedMarked)
                            .arg(t.guess)
                            .arg(engine_->busy());
    if (key == drawerKey_ || !wide_) return;
    drawerKey_ = key;
    drawer_->reload();
}

void TestExamScreen::refreshQuestion() {
    const test_data::TestData* q = engine_->current();
    const QString key = q ? QStringLiteral("%1/%2").arg(engine_->index()).arg(q->sId.value_or(QString())) : QStringLiteral("none");
    if (key == shownQuestionKey_) {
        for (int i = 0; i < cards_.size(); ++i)
            if (cards_[i]) cards_[i]->setChosen(i == engine_->selectedIndex());
        return;
    }
    shownQuestionKey_ = key;
    // The card whose click led here goes once the event is over.
    for (QWidget* old : questionHost_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) old->hide();
    clearLayout(questionColumn_);
    cards_.clear();
    if (!q) {
        questionColumn_->addWidget(new KitText(QStringLiteral("No filtered data available"), [](const QObject* c) { return AppTokens::body(c); },
                                               questionHost_),
                                   1, Qt::AlignCenter);
        return;
    }
    const ContentEnv env{ImageLoader::of(this), nullptr};
    const QuestionLook look = tieredAttemptQuestionLook();
    auto* stem = new QuestionWidget(*q, env, look, questionHost_);
    questionColumn_->addWidget(stem);
    questionColumn_->addSpacing(15);
    const auto options = q->options.value_or(QList<test_data::Options>());
    for (int i = 0; i < options.size(); ++i) {
        auto* card = new ExamOptionCard(options[i], i == engine_->selectedIndex(), [this, i] { engine_->tapOption(i); }, env, questionHost_);
        card->setQuestionLook(look);
        card->setChosenLook(classicChosenOptionLook());
        questionColumn_->addWidget(card);
        cards_ << card;
    }
    questionColumn_->addStretch();
    questionScroll_->verticalScrollBar()->setValue(0);
}

// The toggles are drawn from their state; a change replaces the two buttons.
void TestExamScreen::refreshToggles() {
    const ClassicTestEngine::Toggles& t = engine_->toggles();
    const QString key = QStringLiteral("%1%2%3").arg(t.markedForReview).arg(t.attemptedMarked).arg(t.guess);
    if (key == togglesKey_ && mark_) return;
    togglesKey_ = key;
    const bool markFocus = mark_ && mark_->hasFocus();
    const bool guessFocus = guess_ && guess_->hasFocus();
    for (QWidget* old : {static_cast<QWidget*>(mark_), static_cast<QWidget*>(guess_)}) {
        if (!old) continue;
        old->hide();
        old->deleteLater();
    }
    // The mark tells its two states apart: blue while a question without an answer is marked,
    // orange once the marked question is answered too; a guess is brown.
    const bool marked = t.markedForReview || t.attemptedMarked;
    const ColorRole markFill = t.attemptedMarked ? ColorRole(&AppTokens::reviewOrange) : ColorRole(&AppTokens::reviewBlue);
    mark_ = new MarkGuessButton({QStringLiteral("Mark for review"), QStringLiteral("bookmark_border"), marked, markFill,
                                 [this] { engine_->tapMark(); }, true},
                                this);
    mark_->setAccessibleName(marked ? QStringLiteral("Mark for review, on") : QStringLiteral("Mark for review"));
    guess_ = new MarkGuessButton({QStringLiteral("Guess"), QStringLiteral("help_outline"), t.guess, &AppTokens::guessBrown,
                                  [this] { onGuess(); }, true},
                                 this);
    guess_->setAccessibleName(t.guess ? QStringLiteral("Guess, on") : QStringLiteral("Guess"));
    mark_->setFixedHeight(44);
    guess_->setFixedHeight(44);
    togglesRow_->addWidget(mark_, 1);
    togglesRow_->addWidget(guess_, 1);
    setTabOrder(guess_, previous_);
    if (markFocus) mark_->setFocus(Qt::OtherFocusReason);
    if (guessFocus) guess_->setFocus(Qt::OtherFocusReason);
}

QList<ExamOptionCard*> TestExamScreen::optionCards() const {
    QList<ExamOptionCard*> out;
    for (const auto& c : cards_)
        if (c) out << c.data();
    return out;
}

QString TestExamScreen::countdownText() const {
    if (!engine_ || !engine_->remainingTime()) return QStringLiteral("No time limit");
    return classic_test_view::countdownText(engine_->remainingTime()->seconds());
}

QString TestExamScreen::countdownLabel() const { return countdown_ ? countdown_->text() : QString(); }

QString TestExamScreen::headerText() const {
    const test_data::TestData* q = engine_ ? engine_->current() : nullptr;
    return q && q->questionNumber ? QString::number(*q->questionNumber) + QLatin1Char('.') : QString();
}

QString TestExamScreen::counterText() const {
    return engine_ ? classic_test_view::counterText(engine_->current(), int(engine_->questions().size())) : QString();
}

bool TestExamScreen::busyShown() const { return spinner_ && spinner_->isVisible(); }

// ---- controls ------------------------------------------------------------------------------------

void TestExamScreen::onGuess() {
    if (engine_->tapGuess()) return;
    startTask(QStringLiteral("TestExamScreen.selectFirst"),
              BottomToast::showSnackBar(this, QStringLiteral("Please Select Option"), AppTokens::warning(this), 4000));
}

// Alt+Left, the desktop's Back, is Escape here: it goes through the same question.
void TestExamScreen::keyPressEvent(QKeyEvent* event) {
    if (exam_keys::isLeaveKey(*event)) {
        startTask(QStringLiteral("TestExamScreen.back"), onBackPressed());
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

QCoro::Task<void> TestExamScreen::onBackPressed() {
    if (!engine_ || !engine_->backPressed()) co_return;
    co_await askExit();
}

QCoro::Task<void> TestExamScreen::askExit() {
    if (!engine_) co_return;
    QPointer<TestExamScreen> self(this);
    CustomTestCancelDialogBox::Actions actions;
    actions.disposeExamStore = [self] {
        if (!self) return;
        if (auto* exams = AppScope::find<ExamStore>(self)) exams->disposeStore();
    };
    // The module's start replaced its page with this one: leaving goes back to the module's page
    // the test was started from, not to a category page over an attempt that has ended.
    // Leaving ends this sitting, not the attempt: its answers and the time used stay kept (the
    // page's closing lets the session go), so every place that lists paused sessions offers it.
    actions.leave = [self] {
        if (!self) return;
        self->keepTime(true);
        kit_host::maybePop(self);
    };
    auto asked = CustomTestCancelDialogBox::show(this, engine_->timer(), engine_->remainingTime().get(), std::move(actions));
    co_await std::move(asked);
}

void TestExamScreen::openPaletteSheet() {
    const QList<QuestionPalleteModel> palette = store_ ? store_->testQuePallete() : QList<QuestionPalleteModel>();
    PalletSection section;
    const QList<test_data::TestData>& questions = engine_->questions();
    for (int i = 0; i < questions.size(); ++i)
        section.items << PalletItem{QString::number(i + 1), classic_test_view::sheetStatus(classic_test_view::entryOf(palette, questions[i]), questions[i])};
    QPointer<TestExamScreen> self(this);
    // The sheet counts questions by position.
    auto jump = [self](int p) {
        if (self) self->jumpTo(p + 1);
    };
    startTask(QStringLiteral("TestExamScreen.palette"), McqQuestionPallet::show(this, engine_->index(), jump, {section}));
}

void TestExamScreen::jumpFromDrawer(int position) {
    const QList<test_data::TestData>& questions = engine_->questions();
    if (position < 0 || position >= questions.size()) return;
    jumpTo(questions[position].questionNumber.value_or(position + 1));
}

void TestExamScreen::jumpTo(qint64 queNo) {
    const ClassicTestLaunch& l = engine_->launch();
    const QVariantMap args = ClassicTestLaunch::jumpArguments(l.paper, l.userExamId, queNo, engine_->remainingTime(), l.isPracticeExam);
    // A practice attempt, or one whose opener never said which it is, continues on the practice
    // player. The side drawer's jump and the palette sheet's share this one rule, so the two
    // palettes never send one attempt to different players.
    if (l.jumpsToPractice()) {
        kit_host::openRoute(this, QStringLiteral("practicetestExams"), args);
        return;
    }
    // A timed attempt moves in place whichever palette asked: a second page would run a second
    // engine with its own countdown and claim over this one.
    // The test's own id and kind stay with it: its report and retake are the module's.
    ClassicTestLaunch next = ClassicTestLaunch::fromArguments(args);
    next.id = l.id;
    next.type = l.type;
    engine_->updateParameter(std::move(next));
}

// The palettes paint copies of the paper; the colours they worked out go back into the screen's
// own, which every palette made later starts from.
void TestExamScreen::keepPaintedStates(const QList<test_data::TestData>& painted) {
    if (!launch_.paper.test) return;
    QList<test_data::TestData>& questions = *launch_.paper.test;
    for (int i = 0; i < questions.size() && i < painted.size(); ++i) {
        if (questions[i].sId != painted[i].sId) continue;
        questions[i].statusColor = painted[i].statusColor;
        questions[i].txtColor = painted[i].txtColor;
    }
}

QuestionPallet* TestExamScreen::slideDrawer() const { return slideDrawer_ && slideDrawer_->isVisible() ? slideDrawer_.data() : nullptr; }

// Made afresh on every opening, so it loads the attempt's palette as it is now.
void TestExamScreen::openPalletDrawer() {
    if (!engine_) return;
    if (slideDrawer_) slideDrawer_->deleteLater();
    slideDrawer_ = new QuestionPallet(launch_.paper, launch_.userExamId, [this](int p) { jumpFromDrawer(p); }, this);
    slideDrawer_->setOnStatesPainted([this](const QList<test_data::TestData>& q) { keepPaintedStates(q); });
    connect(slideDrawer_, &QuestionPallet::closed, slideDrawer_, &QObject::deleteLater);
    slideDrawer_->open();
}

void TestExamScreen::mousePressEvent(QMouseEvent* event) {
    if (event->position().x() <= kDrawerEdgeGrab) {
        // Taken, so the moves of the drag come here.
        edgeDragFrom_ = event->position().toPoint();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void TestExamScreen::mouseMoveEvent(QMouseEvent* event) {
    if (edgeDragFrom_ && event->position().x() - edgeDragFrom_->x() >= kDrawerEdgeDrag) {
        edgeDragFrom_.reset();
        openPalletDrawer();
    }
    QWidget::mouseMoveEvent(event);
}

void TestExamScreen::openHelp(bool report) {
    const test_data::TestData* q = engine_->current();
    if (!q) return;
    const classic_test_view::HelpTexts t = classic_test_view::helpTexts(*q);
    if (report)
        startTask(QStringLiteral("TestExamScreen.report"),
                  ReportIssueForm::show(this, query_controls::FormKind::sheet, t.id, t.question, t.options, kit_sheet_actions::queries()));
    else
        startTask(QStringLiteral("TestExamScreen.askFaculty"),
                  AskFacultyForm::show(this, query_controls::FormKind::sheet, t.id, t.question, t.options, kit_sheet_actions::queries()));
}

// ---- submission ----------------------------------------------------------------------------------

QCoro::Task<void> TestExamScreen::showSubmissionSheet(bool timeUp) {
    // One submission sheet at a time; the time-up sheet comes above whatever is open.
    if (sheet_ && !timeUp) co_return;
    SubmissionSummaryDialog::Props props;
    props.timeLeft = timeUp || !engine_->remainingTime() ? QString() : hms_text::format(engine_->remainingTime()->seconds());
    props.timeLeftInList = true;
    props.rows = classic_test_view::sheetRows(store_ ? store_->testQuePalleteCount() : std::nullopt);
    // The rows' dots in the side palette's colours, so a state reads the same on both.
    props.dotColor = [](const QObject* c, AnswerCountState state) {
        return QColor::fromRgba(classic_test_view::sheetDotColor(state, AppTokens::isDark(c)));
    };
    props.buttons = {!timeUp, true};
    props.asksToConfirm = !timeUp;
    QPointer<TestExamScreen> self(this);
    props.onSubmit = [self, timeUp] {
        if (!self) return;
        if (!timeUp) Haptics::medium();
        self->engine_->stopCountdown();
        // The session ends once the server has the hand-in (the report of this attempt arrived).
        // The sheet closes with the hand-in: a live "Submit" left under the report page could
        // hand the attempt in a second time.
        if (self->sheet_) kit_host::close(self->sheet_, true);
        startTask(QStringLiteral("TestExamScreen.report"), self->generateReport());
    };
    auto* dialog = new SubmissionSummaryDialog(std::move(props));
    sheet_ = dialog;
    // The countdown runs on while the sheet is read, so its time left ticks with it: a figure
    // frozen at opening would contradict the running clock beside it.
    if (RemainingTimeNotifier* holder = timeUp ? nullptr : engine_->remainingTime().get())
        connect(holder, &RemainingTimeNotifier::changed, dialog, [dialog](qint64 left) { dialog->setTimeLeft(hms_text::format(left)); });
    auto shown = kit_host::showDialog(this, dialog, !timeUp);
    co_await std::move(shown);
}

QCoro::Task<void> TestExamScreen::generateReport() {
    QPointer<TestExamScreen> self(this);
    QPointer<TestCategoryStore> store = store_;
    const ClassicTestLaunch launch = engine_->launch();
    if (store) co_await store->onReportExamApiCall(launch.userExamId);
    if (!self) co_return;
    // The store keeps its last report when this load fails (offline): that one may be another
    // attempt's, so only this attempt's report is handed on; the report page asks again otherwise.
    const bool ours = store && store->reportsExam() && store->reportsExam()->userExamId == launch.userExamId;
    // Asking for the report is the hand-in: until this attempt's report has come, the server has
    // not taken it, and the attempt stays resumable with its answers and its clock.
    if (ours && session_) session_->complete();
    QVariantMap args{{QStringLiteral("report"), ours ? QVariant::fromValue(*store->reportsExam()) : QVariant()},
                     {QStringLiteral("title"), launch.paper.examName.value_or(QString())},
                     {QStringLiteral("userexamId"), launch.userExamId},
                     // A module's paper has no id of its own: the test is the module's.
                     {QStringLiteral("examId"), launch.claimId()}};
    if (!launch.type.isEmpty()) args.insert(QStringLiteral("type"), launch.type);
    kit_host::openRoute(this, QStringLiteral("testreportscreen"), args);
}

void TestExamScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}
