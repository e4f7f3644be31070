#include "app/modules/timed_exam/store/classic_test_engine.h"

#include "app/core/task_starter.h"

using namespace classic_answer_rules;

ClassicTestEngine::ClassicTestEngine(ClassicTestLaunch launch, ClassicTestBackend backend, QObject* parent)
    : QObject(parent), launch_(std::move(launch)), backend_(std::move(backend)) {
    questions_ = launch_.questions();
    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, &ClassicTestEngine::tick);
}

ClassicTestEngine::~ClassicTestEngine() {
    timer_.stop();
    if (remaining_) remaining_->release();
    if (!started_ || launch_.practice()) return;
    if (backend_.setExamMode) backend_.setExamMode(false);
    if (!claimId_.isEmpty() && claimed_ && backend_.release) backend_.release(claimId_);
}

void ClassicTestEngine::start() {
    if (started_) return;
    started_ = true;
    if (!launch_.practice()) {
        claimId_ = launch_.claimId();
        if (!claimId_.isEmpty() && backend_.claim) startTask(QStringLiteral("ClassicTestEngine.claim"), claimTask(this, claimId_));
        if (backend_.setExamMode) backend_.setExamMode(true);
    }
    init();
    // The card always opens the attempt at its first question, wherever this screen starts.
    if (!launch_.userExamId.isEmpty() && backend_.recordResume)
        backend_.recordResume(launch_.practice(), launch_.paper.sId.value_or(QString()), launch_.title(),
                              int(questions_.size()), launch_.userExamId);
    emit changed();
}

const test_data::TestData* ClassicTestEngine::current() const {
    return index_ >= 0 && index_ < questions_.size() ? &questions_[index_] : nullptr;
}

QString ClassicTestEngine::selection() const {
    const test_data::TestData* q = current();
    if (!q || !q->options || selected_ < 0 || selected_ >= q->options->size()) return QString();
    return (*q->options)[selected_].value.value_or(QString());
}

// ---- start and countdown ------------------------------------------------------------------------

void ClassicTestEngine::init() {
    updateTimer();
    if (!launch_.queNo) return;
    for (int i = 0; i < questions_.size(); ++i) {
        if (questions_[i].questionNumber != launch_.queNo) continue;
        index_ = i;
        atStart_ = false;
        last_ = i >= questions_.size() - 1;
        restoreCurrent();
        return;
    }
}

void ClassicTestEngine::updateTimer() {
    timer_.stop();
    if (remaining_) remaining_->release();
    total_ = parseDuration(launch_.paper.timeDuration);
    // A handed-over holder that has gone (or none at all) leaves no time: the test ends on the
    // first tick, as at the very end of an attempt.
    std::optional<qint64> startAt = total_;
    if (launch_.fromPallete) startAt = launch_.remainingTime ? launch_.remainingTime->seconds() : 0;
    if (!startAt) {
        remaining_.reset();
        return;
    }
    if (!total_) total_ = *startAt;
    remaining_ = std::make_shared<RemainingTimeNotifier>(*startAt);
    timedOut_ = false;
    timer_.start();
}

void ClassicTestEngine::tick() {
    // Time-up happens once: a tick already queued when the timer stopped changes nothing.
    if (!remaining_ || timedOut_ || clockHeld_) return;
    if (remaining_->seconds() < 1) {
        timer_.stop();
        remaining_->release();
        timedOut_ = true;
        emit timeUp();
        loadCountsThen(&ClassicTestEngine::timeUpSheetDue);
        return;
    }
    remaining_->setSeconds(remaining_->seconds() - 1);
}

void ClassicTestEngine::stopCountdown() { timer_.stop(); }

QString ClassicTestEngine::elapsedText() const {
    if (!total_ || !remaining_) return QStringLiteral("00:00:00");
    return classic_answer_rules::elapsedText(*total_, remaining_->seconds());
}

// ---- answering ------------------------------------------------------------------------------------

void ClassicTestEngine::tapOption(int optionIndex) {
    if (optionIndex == selected_) {
        selected_ = -1;
        toggles_ = Toggles{};
    } else {
        selected_ = optionIndex;
    }
    emit changed();
    startTask(QStringLiteral("ClassicTestEngine.save"), save());
}

void ClassicTestEngine::tapMark() {
    toggles_.guess = false;
    if (selected_ < 0)
        toggles_.markedForReview = !toggles_.markedForReview;
    else
        toggles_.attemptedMarked = !toggles_.attemptedMarked;
    emit changed();
    if (backend_.reviewMark) backend_.reviewMark(index_, toggles_.markedForReview || toggles_.attemptedMarked);
}

bool ClassicTestEngine::tapGuess() {
    if (selected_ < 0) return false;
    toggles_.guess = !toggles_.guess;
    toggles_.markedForReview = false;
    toggles_.attemptedMarked = false;
    emit changed();
    return true;
}

QCoro::Task<void> ClassicTestEngine::save() {
    QPointer<ClassicTestEngine> self(this);
    atStart_ = false;
    const test_data::TestData* q = current();
    const QString selection = this->selection();
    const AnswerState state = derive(selection, toggles_);
    // The toggles now show what is saved: a mark set before the option was chosen is dropped.
    toggles_ = togglesOf(state);
    const ApiService::AnswerWrite write =
        answerWrite(state, selection, launch_.userExamId, q ? q->sId.value_or(QString()) : QString(), elapsedText());
    setBusy(+1);
    if (backend_.postAnswer) co_await backend_.postAnswer(write);
    if (!self) co_return;
    setBusy(-1);
}

QCoro::Task<void> ClassicTestEngine::next() {
    QPointer<ClassicTestEngine> self(this);
    co_await save();
    if (!self) co_return;
    selected_ = -1;
    toggles_ = Toggles{};
    if (last_) loadCountsThen(&ClassicTestEngine::submissionDue);
    const int count = int(questions_.size());
    index_ += 1;
    if (index_ < count - 1) {
        last_ = false;
    } else {
        last_ = true;
        index_ = qMax(0, count - 1);
    }
    restoreCurrent();
    emit changed();
}

void ClassicTestEngine::previous() {
    selected_ = -1;
    toggles_ = Toggles{};
    last_ = false;
    if (questions_.size() == 1) {
        index_ = 0;
        atStart_ = true;
    } else if (index_ <= 0) {
        atStart_ = true;
    } else {
        index_ -= 1;
    }
    restoreCurrent();
    emit changed();
}

bool ClassicTestEngine::backPressed() {
    if (index_ > 0) {
        previous();
        return false;
    }
    return true;
}

void ClassicTestEngine::updateParameter(ClassicTestLaunch launch) {
    const TestExamPaperListModel paper = launch.paper.test ? launch.paper : launch_.paper;
    launch.paper = paper;
    if (launch.userExamId.isEmpty()) launch.userExamId = launch_.userExamId;
    if (!launch.remainingTime) launch.remainingTime = remaining_;
    launch_ = std::move(launch);
    questions_ = launch_.questions();
    selected_ = -1;
    toggles_ = Toggles{};
    init();
    emit changed();
}

void ClassicTestEngine::requestSubmission() { loadCountsThen(&ClassicTestEngine::submissionDue); }

// ---- restore, counts and claim ---------------------------------------------------------------------

void ClassicTestEngine::restoreCurrent() {
    const test_data::TestData* q = current();
    if (!q) return;
    startTask(QStringLiteral("ClassicTestEngine.restore"), restore(this, q->sId.value_or(QString()), ++restoreToken_));
}

QCoro::Task<void> ClassicTestEngine::restore(QPointer<ClassicTestEngine> self, QString questionId, int token) {
    if (!self->backend_.fetchAnswer) co_return;
    self->setBusy(+1);
    std::optional<UserExamAnswer> saved = co_await self->backend_.fetchAnswer(self->launch_.userExamId, questionId);
    if (!self) co_return;
    self->setBusy(-1);
    // A reply for a question the student has already left would dress the wrong question.
    if (token != self->restoreToken_) co_return;
    const test_data::TestData* q = self->current();
    const QString guess = saved ? saved->guess.value_or(QString()) : QString();
    const QString value = !guess.isEmpty() ? guess : (saved ? saved->selectedOption.value_or(QString()) : QString());
    self->selected_ = -1;
    if (q && q->options && !value.isEmpty()) {
        for (int i = 0; i < q->options->size(); ++i)
            if ((*q->options)[i].value == value) {
                self->selected_ = i;
                break;
            }
    }
    self->toggles_.guess = !guess.isEmpty();
    self->toggles_.markedForReview = saved && saved->markedForReview.value_or(false);
    self->toggles_.attemptedMarked = saved && saved->attemptedMarkedForReview.value_or(false);
    emit self->changed();
}

void ClassicTestEngine::loadCountsThen(void (ClassicTestEngine::*signal)()) {
    startTask(QStringLiteral("ClassicTestEngine.counts"), countsTask(this, launch_.userExamId, signal));
}

QCoro::Task<void> ClassicTestEngine::countsTask(QPointer<ClassicTestEngine> self, QString userExamId,
                                                void (ClassicTestEngine::*signal)()) {
    if (self->backend_.loadCounts) co_await self->backend_.loadCounts(userExamId);
    if (!self) co_return;
    (self.data()->*signal)();
}

QCoro::Task<void> ClassicTestEngine::claimTask(QPointer<ClassicTestEngine> self, QString claimId) {
    MockClaimResult result = co_await self->backend_.claim(claimId, false);
    if (!self) co_return;
    if (result.conflict()) {
        const bool transfer = self->backend_.askTransfer ? co_await self->backend_.askTransfer(result) : false;
        if (!self) co_return;
        if (!transfer) {
            emit self->claimAbandoned();
            co_return;
        }
        result = co_await self->backend_.claim(claimId, true);
        if (!self) co_return;
    }
    if (result.ok) {
        self->claimed_ = true;
        emit self->changed();
    } else if (result.reason != QStringLiteral("no_session")) {
        emit self->claimFailed();
    }
}

void ClassicTestEngine::setBusy(int delta) {
    const bool was = busy();
    inFlight_ = qMax(0, inFlight_ + delta);
    if (was != busy()) emit changed();
}
