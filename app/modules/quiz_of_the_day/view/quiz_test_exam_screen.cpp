#include "app/modules/quiz_of_the_day/view/quiz_test_exam_screen.h"
#include "app/modules/quiz_of_the_day/view/quiz_round_button.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/quiz_of_the_day/quiz_of_the_day.h"
#include "app/modules/quiz_of_the_day/store/quiz_attempt_countdown.h"
#include "app/modules/quiz_of_the_day/store/quiz_paper_questions.h"
#include "app/modules/quiz_of_the_day/store/quiz_time.h"
#include "app/modules/quiz_of_the_day/view/quiz_flag_button.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/asset_image_button.h"
#include "app/modules/quiz_of_the_day/view/quiz_question_pallet.h"
#include "app/modules/quiz_of_the_day/view/quiz_submission_sheet.h"
#include "app/modules/test_store/test_store.h"
#include "app/services/device/device_performance.h"
#include "app/modules/timed_exam/timed_exam.h"
#include "app/widgets/attempt/exam_keyboard_shortcuts.h"
#include "app/widgets/attempt/exit_confirm_dialog.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/styled_text.h"

Q_LOGGING_CATEGORY(lcQuizAttempt, "pelskora.quiz.attempt")

using namespace quiz_answer_state;

namespace {

// One thin bar per question, the shown one in the quiz's accent (blue, near-white in the dark
// skin), the others grey:
//   ▬▬ ▬▬ ██ ▬▬ ▬▬
class QuizPositionStrip : public QWidget {
public:
    QuizPositionStrip(int count, QWidget* parent) : QWidget(parent), count_(count) {
        setFixedHeight(6);
        setAccessibleName(QStringLiteral("Question position"));
    }
    void setCurrent(int index) {
        current_ = index;
        setAccessibleDescription(QStringLiteral("Question %1 of %2").arg(index + 1).arg(count_));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (count_ <= 0) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double gap = 4;
        const double w = std::max(4.0, (width() - gap * (count_ - 1)) / count_);
        for (int i = 0; i < count_; ++i) {
            p.setPen(Qt::NoPen);
            const bool dark = AppTokens::isDark(this);
            const QColor shown = dark ? QColor(0xFFF3F3F8) : QColor(0xFF2669E8);
            const QColor other = dark ? QColor(0xFF1F232D) : QColor(0xFFD9D9D9);
            p.setBrush(i == current_ ? shown : other);
            p.drawRoundedRect(QRectF(i * (w + gap), 0, w, height()), 3, 3);
        }
    }

private:
    int count_;
    int current_ = 0;
};

// The question stands 15 apart from its options; the options stand apart from each other at
// the exam screens' own gap between answer cards.
constexpr int kQuestionToOptionsGap = 15;
constexpr int kOptionGap = Space::s12;

QColor quizChosenFill(const QObject* c) { return AppTokens::isDark(c) ? QColor(0xFFF3F3F8) : QColor(0xFF2669E8); }

// The quiz's question: the timed attempt's tiered look, with a larger hint on a wide window.
QuestionLook quizQuestionLook() {
    QuestionLook look = tieredAttemptQuestionLook();
    look.captionFont = 12;
    look.wideCaptionFont = 16;
    return look;
}

}  // namespace

QuizTestExamScreen::QuizTestExamScreen(QuizAttemptLaunch launch, TestCategoryStore* store, QWidget* parent)
    : QWidget(parent), launch_(std::move(launch)), store_(store) {
    setObjectName(QStringLiteral("QuizTestExamScreen"));
    setFocusPolicy(Qt::StrongFocus);
    // The countdown starts at the full length, or where the palette's holder stood.
    const qint64 total = quiz_time::parseHms(launch_.quiz.timeDuration.value_or(QString())).value_or(0);
    const qint64 left = launch_.fromPallete && launch_.remainingTime ? launch_.remainingTime->seconds() : total;
    countdown_ = new QuizAttemptCountdown(total, std::make_shared<RemainingTimeNotifier>(left), this);
    connect(countdown_, &QuizAttemptCountdown::remainingChanged, this, [this] {
        if (clock_) clock_->setText(countdownText());
    });
    connect(countdown_, &QuizAttemptCountdown::timeUp, this, [this] { onTimeUp(); });
    buildChrome();
}

QuizTestExamScreen::~QuizTestExamScreen() { countdown_->cancel(); }

QString QuizTestExamScreen::countdownText() const { return QLatin1Char(' ') + hms_text::format(countdown_->remainingSeconds()); }
// Out of line: reading a guarded pointer needs its class whole, which the header only names.
QuizSubmissionSheet* QuizTestExamScreen::submitSheet() const { return submitSheet_; }
QuizSubmissionSheet* QuizTestExamScreen::timeUpSheet() const { return timeUpSheet_; }
QuizQuestionPallet* QuizTestExamScreen::pallet() const { return pallet_; }

void QuizTestExamScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!started_) start();
}

void QuizTestExamScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}

void QuizTestExamScreen::keyPressEvent(QKeyEvent* event) {
    // Escape is the desktop's back; the attempt is never closed by it.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        event->accept();
        return onBackPressed();
    }
    // The quiz's keys act from the top bar's and bottom row's controls too.
    if (keys_ && !(pallet_ && pallet_->isVisible()) && keys_->handle(*event)) return event->accept();
    QWidget::keyPressEvent(event);
}

void QuizTestExamScreen::start() {
    started_ = true;
    if (!store_) store_ = AppScope::find<TestCategoryStore>(this);
    // An attempt without a length cannot be timed: it still runs, untimed.
    if (countdown_->totalSeconds() > 0) countdown_->start();
    const std::optional<int> at = launch_.startIndex();
    if (!at) {
        index_ = 0;
        first_ = true;
        last_ = false;
        refresh();
        emit questionShown(index_);
        return;
    }
    index_ = *at;
    first_ = false;
    last_ = index_ >= launch_.questionCount() - 1;
    refresh();
    startTask(QStringLiteral("quiz read back"), readBack(this, index_));
}

void QuizTestExamScreen::buildChrome() {
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(16, 8, 16, 12);
    col->setSpacing(10);
    auto* bar = new QHBoxLayout;
    bar->setSpacing(8);
    AssetImageButton::Look arrow{QStringLiteral("assets/image/arrow_back.svg"), 40, 22, QColor(),
                                [](const QObject* c) { return AppTokens::isDark(c) ? QColor(Qt::white) : QColor(); }};
    auto* back = new AssetImageButton(std::move(arrow), [this] { openExitDialog(); }, this);
    back->setObjectName(QStringLiteral("quizAttemptBack"));
    back->setAccessibleName(QStringLiteral("Exit the quiz"));
    bar->addWidget(back);
    auto* palette = new AssetImageButton({QStringLiteral("assets/image/questionplatte.png"), 40, 25, QColor(), {}}, [this] { openPallet(); }, this);
    palette->setObjectName(QStringLiteral("quizPaletteButton"));
    palette->setAccessibleName(QStringLiteral("Question palette"));
    bar->addWidget(palette);
    bar->addStretch(1);
    clock_ = namedText(countdownText(), [](const QObject* c) { return sheet_parts::weighted(AppTokens::numeric(c, 18)); }, this,
                       QStringLiteral("quizCountdown"));
    clock_->setAccessibleName(QStringLiteral("Time left"));
    bar->addWidget(clock_);
    bar->addStretch(1);
    auto* submit = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Submit"), QString(),
                                              [this] { this->submit(); }, 36, this);
    submit->setObjectName(QStringLiteral("quizTopSubmit"));
    submit->setAccessibleName(QStringLiteral("Submit the quiz"));
    bar->addWidget(submit);
    col->addLayout(bar);

    auto* strip = new QuizPositionStrip(launch_.questionCount(), this);
    strip_ = strip;
    col->addWidget(strip_);

    // The body's own spacing is none: the gaps between its parts are set where they are added.
    PageScroll page = PageScroll::make(this, {0, 4, 0, 4}, 0);
    scroll_ = page.area;
    body_ = page.column;
    // The timed exams' keys: the letters pick, the arrows move, R and G mark, the digits jump.
    ExamKeyboardShortcuts::Actions keys;
    keys.next = [this] { showNextQuestion(); };
    keys.previous = [this] { showPreviousQuestion(); };
    keys.selectOption = [this](int i) { pickOption(i); };
    keys.toggleReview = [this] { tapMark(); };
    keys.toggleGuess = [this] { tapGuess(); };
    keys.jump = [this](int i) { jumpTo(i); };
    keys_ = new ExamKeyboardShortcuts(scroll_, keys, launch_.questionCount(), this);
    // The focus the screen is given (the navigator, a closing sheet) goes to the quiz's keys.
    setFocusProxy(keys_);
    col->addWidget(keys_, 1);

    // The toggles and the steps under the question keep one column on a 4K window, not its
    // whole width.
    auto* controls = new QWidget(this);
    auto* controlsColumn = new QVBoxLayout(controls);
    controlsColumn->setContentsMargins(0, 0, 0, 0);
    controlsColumn->setSpacing(col->spacing());
    auto* marks = new QHBoxLayout;
    marks->setSpacing(12);
    mark_ = new QuizFlagButton(QStringLiteral("Mark for review"), [this] { tapMark(); }, this);
    mark_->setObjectName(QStringLiteral("quizMark"));
    guess_ = new QuizFlagButton(QStringLiteral("Guess"), [this] { tapGuess(); }, this);
    guess_->setObjectName(QStringLiteral("quizGuess"));
    marks->addWidget(mark_, 1);
    marks->addWidget(guess_, 1);
    controlsColumn->addLayout(marks);
    auto* moves = new QHBoxLayout;
    previous_ = new QuizRoundButton(QStringLiteral("arrow_back"), [this] { showPreviousQuestion(); }, this);
    previous_->setObjectName(QStringLiteral("quizPrevious"));
    previous_->setAccessibleName(QStringLiteral("Previous question"));
    next_ = new QuizRoundButton(QStringLiteral("arrow_forward"), [this] { showNextQuestion(); }, this);
    next_->setObjectName(QStringLiteral("quizNext"));
    next_->setAccessibleName(QStringLiteral("Next question"));
    moves->addWidget(previous_);
    moves->addStretch(1);
    moves->addWidget(next_);
    controlsColumn->addLayout(moves);
    ColumnSides::keep(controls, 0);
    col->addWidget(controls);
}

const quiz_of_the_day::TestData* QuizTestExamScreen::current() const {
    const auto& qs = launch_.questions();
    return index_ >= 0 && index_ < qs.size() ? &qs[index_] : nullptr;
}

QString QuizTestExamScreen::chosenValue() const {
    const auto* q = current();
    if (!q || choice_.chosen < 0) return QString();
    const auto options = q->options.value_or(QList<quiz_of_the_day::Options>{});
    return choice_.chosen < options.size() ? options[choice_.chosen].value.value_or(QString()) : QString();
}

// The question and its options are made anew for each shown question; a tap only redraws the
// tiles and the buttons.
void QuizTestExamScreen::refresh() {
    clearLayout(body_);
    optionCards_.clear();
    static_cast<QuizPositionStrip*>(strip_)->setCurrent(index_);
    const auto* q = current();
    if (!q) {
        auto* none = namedText(QStringLiteral("No filtered data available"), &AppTokens::body, body_->parentWidget(),
                               QStringLiteral("quizNoQuestions"));
        none->setAlignment(Qt::AlignCenter);
        body_->addWidget(none, 1);
        refreshButtons();
        return;
    }
    QWidget* inner = body_->parentWidget();
    const QuestionLook look = quizQuestionLook();
    body_->addWidget(timed_exam::createQuestionView(quiz_paper_questions::forQuestionView(*q), look, inner));
    body_->addSpacing(kQuestionToOptionsGap);
    auto* list = new QWidget(inner);
    list->setObjectName(QStringLiteral("quizOptionList"));
    auto* listColumn = new QVBoxLayout(list);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(kOptionGap);
    body_->addWidget(list);
    const auto options = q->options.value_or(QList<quiz_of_the_day::Options>{});
    for (int i = 0; i < options.size(); ++i) {
        QWidget* card = timed_exam::createOptionCard(quiz_paper_questions::forOptionCard(options[i]), i == choice_.chosen, [this, i] { tapOption(i); }, list);
        // The chosen tile in the quiz's blue, edged in purple at half strength, its text in the page's colour.
        timed_exam::setOptionChosenLook(card, &quizChosenFill, [](const QObject*) { return kit_color::at(QColor(0xFF8C2C8C), 0.5); },
                                        [](const QObject* c) { return AppTokens::scaffold(c); });
        timed_exam::setOptionLook(card, look);
        card->setObjectName(QStringLiteral("quizOption%1").arg(i));
        optionCards_ << card;
        listColumn->addWidget(card);
    }
    body_->addStretch(1);
    refreshButtons();
}

void QuizTestExamScreen::refreshButtons() {
    for (int i = 0; i < optionCards_.size(); ++i) timed_exam::setOptionChosen(optionCards_[i], i == choice_.chosen);
    const bool marked = choice_.flags.markedForReview || choice_.flags.attemptedMarkedForReview;
    mark_->setFill(quiz_flag_fill::mark(choice_.flags));
    mark_->setAccessibleName(marked ? QStringLiteral("Mark for review, marked") : QStringLiteral("Mark for review"));
    guess_->setFill(quiz_flag_fill::guess(choice_.flags));
    guess_->setAccessibleName(choice_.flags.guess ? QStringLiteral("Guess, on") : QStringLiteral("Guess"));
    previous_->setActive(!first_ && !busy_);
    next_->setActive(!busy_ && current());
}

void QuizTestExamScreen::tapOption(int index) {
    if (busy_) return;
    choice_ = quiz_answer_state::tapOption(choice_, index);
    refreshButtons();
}

// A key names an option by its letter; a letter past the question's options does nothing.
void QuizTestExamScreen::pickOption(int index) {
    if (index >= 0 && index < optionCards_.size()) tapOption(index);
}

void QuizTestExamScreen::tapGuess() {
    if (busy_) return;
    if (!quiz_answer_state::tapGuess(choice_)) {
        startTask(QStringLiteral("quiz guess snack"),
                  BottomToast::showSnackBar(this, QStringLiteral("Please Select Option"), AppTokens::ink2(this), 4000));
        return;
    }
    qCDebug(lcQuizAttempt) << "isGuess:" << choice_.flags.guess;
    refreshButtons();
}

void QuizTestExamScreen::tapMark() {
    if (busy_) return;
    choice_ = quiz_answer_state::tapMark(choice_);
    refreshButtons();
}

void QuizTestExamScreen::showNextQuestion() {
    if (busy_ || !current()) return;
    startTask(QStringLiteral("quiz next"), next(this));
}

QCoro::Task<void> QuizTestExamScreen::next(QPointer<QuizTestExamScreen> self) {
    self->first_ = false;
    auto save = saveShown(self);
    co_await std::move(save);
    if (!self) co_return;
    self->choice_ = {};
    const bool wasLast = self->last_;
    if (wasLast) startTask(QStringLiteral("quiz counts"), openSubmission(self, false));
    const int count = self->launch_.questionCount();
    self->index_ = std::min(self->index_ + 1, count - 1);
    self->last_ = self->index_ >= count - 1;
    if (!wasLast) self->refresh();
    auto read = readBack(self, self->index_);
    co_await std::move(read);
}

// Saves the shown question in the state its choice decides; waits for the save (queued when the
// server cannot be reached).
QCoro::Task<void> QuizTestExamScreen::saveShown(QPointer<QuizTestExamScreen> self) {
    const auto* q = self->current();
    if (!q || !self->store_) co_return;
    const QString value = self->chosenValue();
    const AnswerState state = decide(value, self->choice_.flags);
    // Without a length there is no used time to tell: the last one computed is sent.
    if (self->countdown_->totalSeconds() > 0) {
        self->usedTime_ = self->countdown_->usedText();
        qCDebug(lcQuizAttempt).noquote() << "usedtime " + self->usedTime_;
    } else {
        qCDebug(lcQuizAttempt) << "Duration values are null.";
    }
    const QString used = self->usedTime_;
    qCDebug(lcQuizAttempt).noquote() << "timeQues" << used << stateName(state);
    const int index = self->index_;
    self->busy_ = true;
    self->refreshButtons();
    auto write = self->store_->quizAnswerTest(self, answerWrite(self->launch_.userExamId, q->sId.value_or(QString()), value, state, used));
    co_await std::move(write);
    if (!self) co_return;
    self->busy_ = false;
    self->restored_ = self->choice_;
    self->refreshButtons();
    emit self->saved(index);
}

void QuizTestExamScreen::showPreviousQuestion() {
    if (busy_ || first_) return;
    choice_ = {};
    last_ = false;
    if (launch_.questionCount() <= 1 || index_ == 0) first_ = true;
    else --index_;
    refresh();
    startTask(QStringLiteral("quiz read back"), readBack(this, index_));
}

void QuizTestExamScreen::jumpTo(int position) {
    if (busy_ || position < 0 || position >= launch_.questionCount()) return;
    startTask(QStringLiteral("quiz jump"), move(this, position));
}

// A palette jump keeps this attempt (one countdown, one time-up); a changed choice on the
// question being left is saved first, so the jump never drops it.
QCoro::Task<void> QuizTestExamScreen::move(QPointer<QuizTestExamScreen> self, int position) {
    if (self->choice_ != self->restored_) {
        auto save = saveShown(self);
        co_await std::move(save);
        if (!self) co_return;
    }
    self->choice_ = {};
    self->index_ = position;
    self->first_ = false;
    self->last_ = position >= self->launch_.questionCount() - 1;
    self->refresh();
    auto read = readBack(self, position);
    co_await std::move(read);
}

// The saved state of the question at `index`: what still waits in the offline queue for it (the
// student's latest save), else the server's answer when it is this question's, else nothing. A
// read that fails never shows the answer of another question.
QCoro::Task<void> QuizTestExamScreen::readBack(QPointer<QuizTestExamScreen> self, int index) {
    QPointer<TestCategoryStore> store = self->store_;
    const auto* q = self->current();
    if (!q || !store) co_return;
    const QString questionId = q->sId.value_or(QString());
    const QString attempt = self->launch_.userExamId;
    auto published = std::make_shared<bool>(false);
    const auto watch = connect(store, &TestCategoryStore::changed, self, [published](TestCategoryStore::Field f) {
        if (f == TestCategoryStore::Field::quizAnswerExam) *published = true;
    });
    auto read = store->questionAnswerByIdQuiz(attempt, questionId);
    co_await std::move(read);
    QObject::disconnect(watch);
    if (!self || !store || self->index_ != index) co_return;
    std::optional<QuizExamAnswer> saved = store->queuedQuizAnswer(attempt, questionId);
    if (!saved && *published) {
        const auto& held = store->quizAnswerExam();
        if (held && held->questionId.value_or(questionId) == questionId) saved = held;
    }
    const auto options = self->current()->options.value_or(QList<quiz_of_the_day::Options>{});
    self->choice_ = saved ? restored(*saved, options) : QuestionChoice{};
    self->restored_ = self->choice_;
    self->refreshButtons();
    emit self->questionShown(index);
}

void QuizTestExamScreen::submit() {
    if (busy_ || ended_) return;
    startTask(QStringLiteral("quiz submit"), [](QPointer<QuizTestExamScreen> self) -> QCoro::Task<void> {
        // The choice on the shown question is saved first when it differs from what the server
        // holds: only Next saves, so a student who picks an answer on the last question and
        // presses Submit (or runs out of time) would otherwise lose that answer unseen.
        if (self->current() && self->choice_ != self->restored_) {
            auto save = saveShown(self);
            co_await std::move(save);
            if (!self) co_return;
        }
        auto open = openSubmission(self, false);
        co_await std::move(open);
    }(this));
}

void QuizTestExamScreen::onTimeUp() {
    if (ended_) return;
    startTask(QStringLiteral("quiz time up toast"),
              BottomToast::showBottomToastOverlay(AppTokens::accent(this), this, QStringLiteral("Your Exam Time is Up!")));
    startTask(QStringLiteral("quiz time up"), [](QPointer<QuizTestExamScreen> self) -> QCoro::Task<void> {
        // As on Submit: the shown question's unsaved choice is kept, not lost with the time.
        if (self->current() && self->choice_ != self->restored_) {
            auto save = saveShown(self);
            co_await std::move(save);
            if (!self) co_return;
        }
        auto open = openSubmission(self, true);
        co_await std::move(open);
    }(this));
}

// The counts, then the sheet: the submit sheet with the time left at this moment, or the time-up
// sheet (only "Submit"). Neither closes by a tap outside.
QCoro::Task<void> QuizTestExamScreen::openSubmission(QPointer<QuizTestExamScreen> self, bool timeUp) {
    QPointer<TestCategoryStore> store = self->store_;
    if (store) {
        auto counts = store->getQuizQuestionPalleteCount(self->launch_.userExamId);
        co_await std::move(counts);
        if (!self || !store) co_return;
    }
    if (self->ended_) co_return;
    if (!timeUp && self->submitSheet_) co_return;
    QuizSubmissionSheet::Actions actions;
    auto* sheet = new QuizSubmissionSheet(timeUp ? QuizSubmissionSheet::Mode::timeUp : QuizSubmissionSheet::Mode::submit,
                                          store ? store->quizTestQuePalleteCount() : std::nullopt,
                                          hms_text::format(self->countdown_->remainingSeconds()), {});
    QPointer<QuizSubmissionSheet> guard(sheet);
    sheet->setActions({[guard] { if (guard) kit_host::close(guard); },
                       [self, guard] { if (self && guard) startTask(QStringLiteral("quiz report"), generateReport(self, guard)); }});
    (timeUp ? self->timeUpSheet_ : self->submitSheet_) = sheet;
    // The countdown goes on under the submit sheet, so its "Time Left" goes on with it: a figure
    // frozen at the opening would stand beside the header's running clock and tell the student
    // they have time they no longer have.
    if (!timeUp)
        connect(self->countdown_, &QuizAttemptCountdown::remainingChanged, sheet,
                [guard](qint64 seconds) { if (guard) guard->setTimeLeft(hms_text::format(seconds)); });
    auto shown = kit_host::showSheet(self, sheet, false);
    co_await std::move(shown);
}

// "Submit": the attempt's answers still in the offline queue go first (the report freezes the
// attempt on the server); while any waits, or when the report cannot be loaded, the sheet says so
// and stays, so "Submit" tries again. Only this attempt's report opens the result.
QCoro::Task<void> QuizTestExamScreen::generateReport(QPointer<QuizTestExamScreen> self, QPointer<QuizSubmissionSheet> sheet) {
    if (!sheet || sheet->busy()) co_return;
    sheet->setBusy(true);
    const QString attempt = self->launch_.userExamId;
    auto flush = HeldTestSubmissions::flushAnswersOf(attempt);
    const int waiting = co_await std::move(flush);
    if (!self || !sheet) co_return;
    if (waiting > 0) {
        sheet->setBusy(false);
        sheet->tell(QStringLiteral("%1 of your answers could not be sent yet. Connect to the internet and click Submit again.").arg(waiting));
        co_return;
    }
    QPointer<TestCategoryStore> store = self->store_;
    auto published = std::make_shared<bool>(false);
    if (store) {
        const auto watch = connect(store, &TestCategoryStore::changed, self, [published](TestCategoryStore::Field f) {
            if (f == TestCategoryStore::Field::reportsQuizExam) *published = true;
        });
        auto report = store->onReportQuizExamApiCall(attempt);
        co_await std::move(report);
        QObject::disconnect(watch);
        if (!self || !sheet) co_return;
    }
    sheet->setBusy(false);
    // No report of this attempt: the result screen would show an earlier attempt's report, or an
    // empty one, as if it were this one's. The sheet stays open with its "Submit" live instead.
    if (!store || !*published || !store->reportsQuizExam()) {
        sheet->tell(QStringLiteral("This attempt's result could not be loaded. Check your connection and click Submit again."));
        co_return;
    }
    self->ended_ = true;
    self->countdown_->cancel();
    // The sheets go rather than wait beneath the result: a "Submit" still live under it, reached
    // again by Back, would fetch the report and open a second result for an attempt already in.
    if (self->timeUpSheet_) kit_host::close(self->timeUpSheet_);
    if (self->submitSheet_) kit_host::close(self->submitSheet_);
    kit_host::openRoute(self, quiz_of_the_day::resultRoute(),
                        QVariantMap{{QStringLiteral("report"), QVariant::fromValue(*store->reportsQuizExam())},
                                    {QStringLiteral("title"), self->launch_.quiz.quizName.value_or(QString())},
                                    {QStringLiteral("userexamId"), attempt},
                                    {QStringLiteral("examId"), self->launch_.quiz.quizId.value_or(QString())}});
}

void QuizTestExamScreen::openPallet() {
    if (pallet_) return;
    QPointer<QuizTestExamScreen> self(this);
    pallet_ = QuizQuestionPallet::openOver(this, launch_, &cells_, [self](int position) {
        if (self) self->jumpTo(position);
    });
}

void QuizTestExamScreen::onBackPressed() {
    if (index_ > 0) return showPreviousQuestion();
    openExitDialog();
}

void QuizTestExamScreen::openExitDialog() { startTask(QStringLiteral("quiz exit dialog"), exitDialog(this)); }

// The bare question: "No" is the filled choice and takes the focus, so an Enter out of habit
// keeps the student in the quiz.
ExitConfirmDialog::Texts QuizTestExamScreen::exitQuestion() {
    ExitConfirmDialog::Texts texts{QString(), QStringLiteral("Do you want to exit the exam? "), QStringLiteral("No"),
                                   QStringLiteral("Yes"), QString()};
    texts.focusCancel = true;
    texts.plainQuestion = true;
    return texts;
}

// "Yes" stops this attempt's countdown and opens the quiz home; nothing is submitted and the
// answers saved so far stay on the server.
QCoro::Task<void> QuizTestExamScreen::exitDialog(QPointer<QuizTestExamScreen> self) {
    auto shown = ExitConfirmDialog::show(self, exitQuestion());
    const QVariant answer = co_await std::move(shown);
    if (!self || answer.toBool() != true) co_return;
    self->countdown_->cancel();
    kit_host::openRoute(self, quiz_of_the_day::homeRoute());
}
