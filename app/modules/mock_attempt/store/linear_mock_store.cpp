#include "app/modules/mock_attempt/store/linear_mock_store.h"

#include <utility>
#include "app/core/signal_wait.h"

#include <QCoroSignal>
#include <QLoggingCategory>
#include <algorithm>

#include "app/core/task_starter.h"
#include "app/modules/mock_attempt/store/mock_time_rules.h"
#include "app/modules/timed_exam/timed_exam.h"

using mock_answer_rules::AnswerFlags;

Q_LOGGING_CATEGORY(lcLinearMockStore, "pelskora.mock_attempt.linear_store")

namespace {
std::unique_ptr<TimeTracker> trackerFrom(const QString& carried) {
    try {
        return std::make_unique<TimeTracker>(carried.isEmpty() ? QStringLiteral("00:00:00") : carried);
    } catch (const TimeTracker::FormatError&) {
        // A stored time the tracker cannot read starts the question from zero.
        return std::make_unique<TimeTracker>();
    }
}
}  // namespace

LinearMockStore::LinearMockStore(MockLaunch launch, LinearMockBackend backend, QObject* parent)
    : QObject(parent), launch_(std::move(launch)), backend_(std::move(backend)), questions_(launch_.questions()) {
    tracker_ = trackerFrom(QString());
}

LinearMockStore::~LinearMockStore() { ticker_.stop(); }

const test_data::TestData* LinearMockStore::current() const {
    return index_ >= 0 && index_ < questions_.size() ? &questions_[index_] : nullptr;
}

void LinearMockStore::start() {
    tracker_->start();
    // A one-question paper is on its last question from the start. Set before the session boot,
    // which may already have moved to a resumed question when it returns.
    last_ = questionCount() <= 1;
    startCountdown();
    startTask(QStringLiteral("LinearMockStore.boot"), bootSession());
    if (const auto p = launch_.queNoIndex()) {
        setIndex(*p);
        first_ = false;
        startTask(QStringLiteral("LinearMockStore.load"), loadStored(*p));
    }
    emit changed();
}

void LinearMockStore::close() {
    if (closed_) return;
    closed_ = true;
    ticker_.stop();
    if (backend_.detach) backend_.detach();
}

void LinearMockStore::startCountdown() {
    ticker_.stop();
    full_ = mock_time_rules::strictSeconds(launch_.paper ? launch_.paper->timeDuration.value_or(QString()) : QString());
    if (!full_) return;  // the screen says the paper cannot be timed
    std::optional<qint64> start;
    if (launch_.fromPallete && launch_.remainingSeconds) start = std::max<qint64>(*launch_.remainingSeconds, 0);
    if (!start && backend_.stagedSpent)
        if (const auto spent = backend_.stagedSpent(launch_.userExamId))
            start = mock_time_rules::resumeRemaining(*full_, spent->first, spent->second);
    remaining_ = start.value_or(*full_);
    emit remainingChanged(remaining_);
    QPointer<LinearMockStore> self(this);
    ticker_.start(1000, [self] {
        if (self) self->tick();
    });
}

void LinearMockStore::tick() {
    if (timeUp_ || handedIn_ || closed_ || !full_) return;
    qCDebug(lcLinearMockStore).noquote() << "Time" << hms_text::format(remaining_);
    if (remaining_ < 1) {
        onTimeUp();
        return;
    }
    --remaining_;
    emit remainingChanged(remaining_);
    if (remaining_ % mock_time_rules::sessionSavePeriod(launch_.isPracticeExam) == 0 && backend_.saveElapsed) {
        const qint64 total = mock_time_rules::lenientSeconds(launch_.paper->timeDuration.value_or(QString()));
        backend_.saveElapsed(std::max<qint64>(total - remaining_, 0));
    }
}

void LinearMockStore::onTimeUp() {
    ticker_.stop();
    timeUp_ = true;
    // Every real attempt with an id is submitted when its time ends, whoever opened the screen.
    const bool queue = launch_.isPracticeExam == std::optional<bool>(false) && !launch_.userExamId.isEmpty();
    handedInAtTimeUp_ = queue && backend_.timeUp;
    if (backend_.timeUp) backend_.timeUp(launch_, queue);
    emit remainingChanged(0);
    emit timeUpReached();
}

void LinearMockStore::handIn() {
    if (timeUp_ || handedIn_ || closed_) return;
    ticker_.stop();
    handedIn_ = true;
    if (backend_.timeUp) backend_.timeUp(launch_, false);
}

QCoro::Task<void> LinearMockStore::bootSession() {
    if (launch_.userExamId.isEmpty() || !backend_.boot) co_return;
    QPointer<LinearMockStore> self(this);
    const qint64 total = mock_time_rules::lenientSeconds(launch_.paper ? launch_.paper->timeDuration.value_or(QString()) : QString());
    auto booting = backend_.boot(launch_, total);
    const LinearMockBackend::Boot boot = co_await std::move(booting);
    if (!self || self->closed_) co_return;
    if (boot.limitReached) {
        emit self->pauseLimitReached(boot.limitCurrent, boot.limitMaximum);
        co_return;
    }
    if (boot.resumeIndex && *boot.resumeIndex >= 0) {
        self->resumed_ = true;
        const int n = self->questionCount();
        const int at = n == 0 ? 0 : std::clamp(*boot.resumeIndex, 0, n - 1);
        self->setIndex(at);
        // The resumed question shows what the student had answered there.
        if (n > 0) {
            auto loading = self->loadStored(at);
            co_await std::move(loading);
        }
        if (self) emit self->changed();
    }
}

void LinearMockStore::setIndex(int index) {
    index_ = index;
    first_ = index == 0;
    last_ = index >= questionCount() - 1;
    noteMove();
}

void LinearMockStore::noteMove() {
    if (backend_.moved) backend_.moved(index_);
}

QString LinearMockStore::selectedValue() const {
    const auto* q = current();
    if (!q || !selected_ || !q->options || *selected_ >= q->options->size()) return QString();
    return (*q->options)[*selected_].value.value_or(QString());
}

void LinearMockStore::changeBusy(int delta) {
    busy_ = std::max(0, busy_ + delta);
    emit changed();
}

// ---- answers ------------------------------------------------------------------------------------

void LinearMockStore::chooseOption(int i) {
    const auto* q = current();
    if (!q || !q->options || i < 0 || i >= q->options->size() || timeUp_ || handedIn_) return;
    // The student's choice wins over a read of the saved answer still out for this question
    // (a slow or failing server answers it later): that read no longer decides what is shown.
    ++loadRun_;
    if (selected_ == i) {
        selected_.reset();
        flags_.attemptedMarked = flags_.marked = flags_.guess = false;
    } else {
        selected_ = i;
    }
    // The device keeps the choice first, so everything the screen counts from it agrees at once.
    if (backend_.mirrorAnswer) backend_.mirrorAnswer(launch_, index_, selectedValue());
    saved_ = true;
    emit changed();
    startTask(QStringLiteral("LinearMockStore.save"), save(false));
}

bool LinearMockStore::toggleGuess() {
    if (!selected_) return false;
    flags_.guess = !flags_.guess;
    flags_.attemptedMarked = flags_.marked = false;
    toggledSinceSave_ = true;
    qCDebug(lcLinearMockStore) << "isGuess:" << flags_.guess;
    emit changed();
    return true;
}

void LinearMockStore::toggleMark() {
    flags_.guess = false;
    if (!selected_) flags_.marked = !flags_.marked;
    else flags_.attemptedMarked = !flags_.attemptedMarked;
    toggledSinceSave_ = true;
    emit changed();
}

QCoro::Task<void> LinearMockStore::save(bool stopTracker) {
    const auto* q = current();
    if (!q) co_return;
    QPointer<LinearMockStore> self(this);
    const int savedIndex = index_;
    qCDebug(lcLinearMockStore).noquote() << "_userExamId:" << launch_.userExamId;
    first_ = false;
    const QString value = selectedValue();
    const AnswerFlags sent = flags_;
    const AnswerFlags status = mock_answer_rules::derive(value, flags_);
    if (full_) {
        usedTime_ = hms_text::format(*full_ - remaining_);
        qCDebug(lcLinearMockStore).noquote() << "usedtime " << usedTime_;
    } else {
        qCDebug(lcLinearMockStore) << "Duration values are null.";
    }
    const QString perQuestion = stopTracker ? tracker_->stop() : tracker_->getCurrentTime();
    toggledSinceSave_ = false;
    saved_ = true;
    const auto write = mock_answer_rules::record(launch_.userExamId, q->sId.value_or(QString()), value, status, usedTime_, perQuestion);
    ++inFlight_;
    changeBusy(+1);
    qCDebug(lcLinearMockStore).noquote() << "timeQues" << usedTime_;
    auto post = backend_.postAnswer(write);
    co_await std::move(post);
    if (!self) co_return;
    --inFlight_;
    // Only what this save sent is cleared: a tap made while it waited (or another question's
    // flags after a move) stays for the next save.
    if (index_ == savedIndex && flags_ == sent) flags_ = AnswerFlags{};
    // A post the server could not take is kept on the device: the chip says so.
    if (backend_.heldWrites) held_ = backend_.heldWrites(launch_.userExamId);
    changeBusy(-1);
    if (inFlight_ == 0) emit savesSettled();
}

void LinearMockStore::recountHeld() {
    const int held = backend_.heldWrites ? backend_.heldWrites(launch_.userExamId) : 0;
    if (held == held_) return;
    held_ = held;
    emit changed();
}

std::optional<QString> LinearMockStore::heldAnswerAt(int index) const {
    if (!backend_.heldAnswer || index < 0 || index >= questionCount()) return std::nullopt;
    return backend_.heldAnswer(launch_.userExamId, index);
}

namespace {
std::optional<int> optionWithValue(const test_data::TestData& question, const QString& value) {
    if (!question.options || value.isEmpty()) return std::nullopt;
    for (int i = 0; i < question.options->size(); ++i)
        if ((*question.options)[i].value == value) return i;
    return std::nullopt;
}
}  // namespace

// What the device holds for the question shows before the server's copy is read: a server that
// is slow or failing never leaves an answered question looking unanswered.
void LinearMockStore::showHeld(int index) {
    const std::optional<QString> held = heldAnswerAt(index);
    if (!held || index != index_) return;
    selected_ = optionWithValue(questions_[index], *held);
    emit changed();
}

QCoro::Task<void> LinearMockStore::settleSaves() {
    QPointer<LinearMockStore> self(this);
    while (self && self->inFlight_ > 0) {
        SignalWait settled(self.data(), &LinearMockStore::savesSettled);
        co_await settled;
    }
}

QCoro::Task<void> LinearMockStore::loadStored(int index) {
    if (index < 0 || index >= questionCount()) co_return;
    QPointer<LinearMockStore> self(this);
    const quint64 run = ++loadRun_;
    const QString questionId = questions_[index].sId.value_or(QString());
    showHeld(index);
    changeBusy(+1);
    std::optional<UserExamAnswer> stored;
    if (backend_.loadAnswer) {
        auto loading = backend_.loadAnswer(launch_.userExamId, questionId);
        stored = co_await std::move(loading);
    }
    if (!self) co_return;
    changeBusy(-1);
    // A later move asked for another question: its load decides.
    if (run != loadRun_ || index != index_) co_return;
    const QString guess = stored ? stored->guess.value_or(QString()) : QString();
    const QString chosen = guess.isEmpty() ? (stored ? stored->selectedOption.value_or(QString()) : QString()) : guess;
    // The device's own record of the question wins over the server's copy, which lags behind it
    // while a write waits on the device (one device works an attempt at a time).
    const std::optional<QString> held = heldAnswerAt(index);
    selected_ = optionWithValue(questions_[index], held.value_or(chosen));
    flags_ = AnswerFlags{};
    flags_.guess = !guess.isEmpty();
    flags_.marked = stored && stored->markedForReview.value_or(false);
    flags_.attemptedMarked = stored && stored->attemptedMarkedForReview.value_or(false);
    toggledSinceSave_ = false;
    tracker_ = trackerFrom(stored ? stored->timePerQuestion.value_or(QString()) : QString());
    tracker_->start();
    emit changed();
}

// ---- moves --------------------------------------------------------------------------------------

void LinearMockStore::next() {
    startTask(QStringLiteral("LinearMockStore.next"), [this]() -> QCoro::Task<void> {
        QPointer<LinearMockStore> self(this);
        auto saving = save(true);
        co_await std::move(saving);
        if (!self) co_return;
        selected_.reset();
        const bool wasLast = last_;
        if (wasLast) emit reviewRequested();
        const int n = questionCount();
        int at = index_ + 1;
        if (at < n - 1) {
            last_ = false;
        } else {
            last_ = true;
            at = std::max(n - 1, 0);
        }
        index_ = at;
        noteMove();
        emit changed();
        auto loading = loadStored(at);
        co_await std::move(loading);
    });
}

void LinearMockStore::previous() {
    startTask(QStringLiteral("LinearMockStore.previous"), [this]() -> QCoro::Task<void> {
        QPointer<LinearMockStore> self(this);
        // Guess and mark taps on the question being left are sent first: the question shown next
        // replaces the flags held here, and the taps would otherwise never reach the server.
        if (toggledSinceSave_) {
            auto saving = save(false);
            co_await std::move(saving);
            if (!self) co_return;
        }
        selected_.reset();
        last_ = false;
        if (questionCount() <= 1 || index_ == 0) {
            index_ = 0;
            first_ = true;
        } else {
            --index_;
        }
        noteMove();
        emit changed();
        auto loading = loadStored(index_);
        co_await std::move(loading);
    });
}

void LinearMockStore::jumpTo(int index) {
    if (index < 0 || index >= questionCount()) return;
    startTask(QStringLiteral("LinearMockStore.jump"), moveTo(index));
}

QCoro::Task<void> LinearMockStore::moveTo(int index) {
    QPointer<LinearMockStore> self(this);
    // As on Previous: the taps made on the question being left are sent before the flags reset.
    if (toggledSinceSave_) {
        auto saving = save(false);
        co_await std::move(saving);
        if (!self) co_return;
    }
    setIndex(index);
    selected_.reset();
    flags_ = AnswerFlags{};
    emit changed();
    if (questions_[index].sId.value_or(QString()).isEmpty()) co_return;
    auto loading = loadStored(index);
    co_await std::move(loading);
}
