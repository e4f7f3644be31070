/*
 * Runs one exam attempt at a time: it follows the attempt's clock, moves through the sections as
 * their time runs out, books the seconds spent on each question and closes the attempt when the
 * total is used up. Starting and resuming both end in one adopting step that saves the state,
 * listens to the app's lifecycle and starts the timers; detaching undoes this. Ticks and a return
 * to the foreground run the same checks, sections first and then completion. Changes are saved
 * before their signals are posted, and the signals arrive through the event loop, after the change
 * is done.
 */
#include "app/modules/attempt_engine/store/exam_engine.h"
#include "app/modules/attempt_engine/store/ignore_result.h"

#include <QPointer>

#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/modules/attempt_engine/store/local_exam_storage.h"
#include "app/modules/attempt_engine/store/server_time_sync.h"
#include "app/modules/attempt_engine/store/session_lock_service.h"
#include "app/services/platform/exam_mode_service.h"

QT_IMPL_METATYPE_EXTERN(SectionChange)

ExamEngine::StateError::StateError()
    : std::logic_error("ExamEngine action attempted with no active state — call startNewAttempt or resumeAttempt first.") {}

ExamEngine::ExamEngine(LocalExamStorage& storage, ServerTimeSync& serverTime, ExamModeService& examMode,
                       SessionLockService& lock, AppLifecycle& lifecycle, Hooks hooks, QObject* parent)
    : QObject(parent), storage_(storage), serverTime_(serverTime), examMode_(examMode), lock_(lock), lifecycle_(lifecycle),
      hooks_(std::move(hooks)) {}

// Only the lifecycle connection is cut explicitly here. The last booking and save, the release of
// the lock and the exit from exam mode belong to detach().
ExamEngine::~ExamEngine() { detachLifecycle(); }

// ---- start and resume ----

const ExamState& ExamEngine::startNewAttempt(const QString& attemptId, const QString& examId, const QString& examName,
                                             bool isSectionBased, const QList<SectionSeed>& seeds) {
    // Checked before anything changes, so an attempt already running stays as it was. The code
    // below also needs a first section to open.
    if (seeds.isEmpty()) throw std::invalid_argument("an attempt needs at least one section");
    // The sample is started but not waited for, and only when no offset is known yet; the attempt
    // begins at once either way.
    if (!serverTime_.offsetMs()) startTask(QStringLiteral("ServerTimeSync.sampleNow"), ignoreResult(serverTime_.sampleNow()));
    QList<SectionState> sections;
    qint64 total = 0;
    for (const SectionSeed& seed : seeds) {
        sections.append(SectionState::fromSeed(seed));
        // The exam's length is the sum of its sections: three of 3600 seconds give 10800, the
        // limit that detectExamComplete compares with.
        total += seed.timeLimitSeconds;
    }
    // One instant serves the attempt and its first section, so their start times agree exactly.
    const IsoInstant now = IsoInstant::now();
    sections.first().status = SectionStatus::inProgress;
    sections.first().startedAt = now;
    auto state = std::make_unique<ExamState>(examId, attemptId, examName, now, total, sections, resolveDeviceId(), isSectionBased);
    state->anchorElapsed(0);
    adopt(std::move(state));
    // The local pointer was moved away by adopt, so the member is returned. The reference holds
    // only until another attempt is adopted or this one is detached.
    return *state_;
}

const ExamState& ExamEngine::resumeAttempt(ExamState stored) {
    auto state = std::make_unique<ExamState>(std::move(stored));
    const qint64 wallElapsedMs = Clock::nowMs() - state->startedAt.ms();
    // Time already used up cannot come back, whatever the wall clock says now.
    const qint64 floorMs = state->sectionStartSeconds(state->currentSectionIndex) * 1000;
    // If the current section starts at 7200 seconds and the wall clock, set back, shows only 5000
    // since the start, the attempt goes on from 7200.
    state->anchorElapsed(qMax(wallElapsedMs, floorMs));
    adopt(std::move(state));
    // Sections or the whole exam may have run out while the attempt was closed, so this is caught
    // up now and not at the first tick. An attempt already completed is left as stored.
    if (state_->status == ExamStatus::inProgress) {
        detectSectionBoundary();
        detectExamComplete();
    }
    return *state_;
}

void ExamEngine::adopt(std::unique_ptr<ExamState> state) {
    if (state_) {
        // The attempt being replaced keeps the time spent on its last question.
        accumulateTimeOnCurrentQuestion();
        save();
    }
    state_ = std::move(state);
    // Kept so that detach() can tell the time used in this sitting from the time used before it.
    adoptedElapsedMs_ = state_->elapsedMs();
    save();
    attachLifecycle();
    // The question clock still points into the attempt that was replaced, so it must be set to the
    // new position before time is booked again.
    restartQuestionClock(state_->currentSectionIndex, state_->currentQuestionIndex);
    if (state_->status == ExamStatus::inProgress) startTimers();
    else stopTimers();
    startTask(QStringLiteral("ExamModeService.enter"), examMode_.enter());
    startTask(QStringLiteral("SessionLockService.acquire"), ignoreResult(lock_.acquire(state_->examId)));
}

QString ExamEngine::resolveDeviceId() const {
    // With no hook, an empty name or "unknown", the attempt is stored under the fixed name
    // "windows-device".
    const QString name = hooks_.deviceName ? hooks_.deviceName() : QString();
    return name.isEmpty() || name == QLatin1String("unknown") ? QStringLiteral("windows-device") : name;
}

// ---- lifecycle and timers ----

void ExamEngine::attachLifecycle() {
    // The connection outlives a change of attempt; connecting again would handle each lifecycle
    // event twice.
    if (lifecycleConnection_) return;
    lifecycleConnection_ = connect(&lifecycle_, &AppLifecycle::stateChanged, this, &ExamEngine::didChangeAppLifecycleState);
}

void ExamEngine::detachLifecycle() {
    if (!lifecycleConnection_) return;
    disconnect(*lifecycleConnection_);
    lifecycleConnection_.reset();
}

void ExamEngine::startTimers() {
    stopTimers();
    // On the shared beat, with the exam screen's countdown: one wake-up a second for both.
    tickTimer_.startOnBeat(kTickMs, [this] { onTick(); });
    saveTimer_.start(kSaveMs, [this] {
        if (state_) save();
    });
    // A first tick goes out at once, so listeners need not wait for the next beat.
    emitTick();
}

void ExamEngine::stopTimers() {
    tickTimer_.stop();
    saveTimer_.stop();
}

void ExamEngine::onTick() {
    if (!state_) return;
    emitTick();
    detectSectionBoundary();
    detectExamComplete();
}

void ExamEngine::emitTick() {
    if (state_) post([this] { emit timerTick(); });
}

void ExamEngine::post(std::function<void()> emitter) {
    // Queued, so a listener runs after the current change is finished and may call back into the
    // engine. By then the state can have moved on, so it should read the state afresh.
    QMetaObject::invokeMethod(this, std::move(emitter), Qt::QueuedConnection);
}

void ExamEngine::didChangeAppLifecycleState(AppLifecycleState lifecycleState) {
    if (!state_) return;
    switch (lifecycleState) {
    case AppLifecycleState::inactive:
    case AppLifecycleState::paused:
    case AppLifecycleState::detached:
        // The attempt keeps running on its clock in the background; what was spent so far is
        // booked and saved now, in case the program does not come back.
        accumulateTimeOnCurrentQuestion();
        save();
        break;
    case AppLifecycleState::resumed:
        // The attempt's clock went on in the background, so the display, the section and the end
        // are brought up to date without waiting for a tick.
        emitTick();
        detectSectionBoundary();
        detectExamComplete();
        break;
    case AppLifecycleState::hidden: break;
    }
}

// ---- sections and completion ----

void ExamEngine::detectSectionBoundary() {
    if (!state_) return;
    ExamState& s = *state_;
    // Read once, so the target section and the grace below are judged by the same moment.
    const qint64 elapsedMs = s.elapsedMs();
    const int target = s.sectionIndexForElapsed(elapsedMs / 1000);
    // Sections only ever move forward: the elapsed time never goes back, and a section that was
    // left is not entered again.
    if (target <= s.currentSectionIndex) return;
    const qint64 boundaryMs = s.sectionStartSeconds(target) * 1000;
    // A step to the next section waits until more than the grace has passed since the boundary, so
    // with a boundary at 3,600,000 ms the change comes at the first check after that plus
    // kBoundaryGraceMs. A jump over a section, say from 0 to 2, is made at once.
    if (target == s.currentSectionIndex + 1 && elapsedMs - boundaryMs <= kBoundaryGraceMs) return;

    // The time up to now belongs to the question that was on screen in the section being left.
    accumulateTimeOnCurrentQuestion();
    const int from = s.currentSectionIndex;
    const IsoInstant now = IsoInstant::now();
    // Sections jumped over are closed with the one being left: from 0 to 2 completes 0 and 1. One
    // already completed keeps its time.
    for (int i = from; i < target; ++i) {
        SectionState& section = s.sections[i];
        if (section.status == SectionStatus::completed) continue;
        section.status = SectionStatus::completed;
        if (!section.completedAt) section.completedAt = now;
    }
    s.currentSectionIndex = target;
    s.currentQuestionIndex = 0;
    if (target >= 0 && target < s.sections.size()) {
        SectionState& entered = s.sections[target];
        entered.status = SectionStatus::inProgress;
        if (!entered.startedAt) entered.startedAt = now;
    }
    // Runs after the old question was booked; the new section's first question starts from zero.
    restartQuestionClock(target, 0);
    save();
    // The last value counts the sections jumped over: 0 for a move from 0 to 1, and 1 for a move
    // from 0 to 2. The lambda copies the change, since it runs after this method has returned.
    const SectionChange change{from, target, target - from - 1};
    post([this, change] { emit sectionChanged(change); });
    post([this] { emit stateChanged(); });
}

void ExamEngine::detectExamComplete() {
    if (!state_) return;
    // The status check keeps later ticks from closing the attempt a second time.
    if (state_->elapsedSeconds() >= state_->totalSeconds && state_->status == ExamStatus::inProgress) finalizeForSubmit();
}

void ExamEngine::finalizeForSubmit() {
    if (!state_) return;
    accumulateTimeOnCurrentQuestion();
    state_->status = ExamStatus::completed;
    const IsoInstant now = IsoInstant::now();
    for (SectionState& section : state_->sections) {
        // Sections never reached are closed too, so a completed attempt has no open section left.
        if (section.status == SectionStatus::completed) continue;
        section.status = SectionStatus::completed;
        if (!section.completedAt) section.completedAt = now;
    }
    // The completed state is written before the attempt is marked as waiting to be submitted. The
    // state itself stays in memory until detach().
    save();
    storage_.markSubmitPending(state_->examId);
    stopTimers();
}

// ---- time booking ----

void ExamEngine::restartQuestionClock(int sectionIndex, int questionIndex) {
    // The monotonic clock is used because it does not jump when the system time is changed.
    questionClock_ = QuestionClock{Clock::monotonicMs(), sectionIndex, questionIndex};
}

void ExamEngine::accumulateTimeOnCurrentQuestion() {
    if (!questionClock_ || !state_) return;
    // The clock carries its own section and question, so the time goes to the question it was
    // started for even when the current position differs.
    QuestionClock& clock = *questionClock_;
    if (clock.sectionIndex < 0 || clock.sectionIndex >= state_->sections.size()) return;
    QList<QuestionAnswer>& answers = state_->sections[clock.sectionIndex].answers;
    if (clock.questionIndex < 0 || clock.questionIndex >= answers.size()) return;
    const qint64 now = Clock::monotonicMs();
    const qint64 seconds = (now - clock.startMonotonicMs) / 1000;
    // Whole seconds are booked and the rest is dropped: 12,900 ms adds 12. A span of
    // kLongestBookedSpan or more is left out entirely, not cut down to the limit. In each case the
    // clock starts anew below, so no span is booked twice.
    if (seconds > 0 && seconds < kLongestBookedSpan) answers[clock.questionIndex].timeSpentSeconds += seconds;
    clock.startMonotonicMs = now;
}

// ---- answers and navigation ----

SectionState& ExamEngine::requireCurrentSection() {
    // Answer changes without an attempt are a caller's error and throw, unlike timer and lifecycle
    // events, which are ignored then.
    if (!state_) throw StateError();
    const int index = state_->currentSectionIndex;
    if (index < 0 || index >= state_->sections.size()) throw StateError();
    return state_->sections[index];
}

void ExamEngine::changeAnswer(int questionIndex, const std::function<void(QuestionAnswer&)>& change) {
    SectionState& section = requireCurrentSection();
    // An index outside the section is ignored: nothing is changed, saved or signalled.
    if (questionIndex < 0 || questionIndex >= section.answers.size()) return;
    change(section.answers[questionIndex]);
    persist();
}

void ExamEngine::selectAnswer(int questionIndex, const QString& optionId) {
    changeAnswer(questionIndex, [&optionId](QuestionAnswer& a) {
        // Going from A to B keeps A as the previous choice, and choosing B again does not
        // overwrite it. After a clear nothing is selected, so a new choice of C still leaves A
        // there.
        if (a.selectedOptionId && *a.selectedOptionId != optionId) a.previousOptionId = a.selectedOptionId;
        a.selectedOptionId = optionId;
        a.answeredAt = IsoInstant::now();
    });
}

void ExamEngine::clearAnswer(int questionIndex) {
    // Only the choice and its time go; the previous choice, the guess and review marks and the
    // booked seconds stay.
    changeAnswer(questionIndex, [](QuestionAnswer& a) {
        a.selectedOptionId.reset();
        a.answeredAt.reset();
    });
}

void ExamEngine::toggleGuess(int questionIndex) {
    changeAnswer(questionIndex, [](QuestionAnswer& a) { a.guessed = !a.guessed; });
}

void ExamEngine::toggleReview(int questionIndex) {
    changeAnswer(questionIndex, [](QuestionAnswer& a) { a.markedForReview = !a.markedForReview; });
}

void ExamEngine::goToQuestion(int questionIndex) {
    if (!state_) return;
    const SectionState& section = requireCurrentSection();
    // An empty section has no position to go to, and the upper bound below would be -1. Otherwise
    // an index too high or too low goes to the nearest end: 99 among 50 questions becomes 49.
    if (section.answers.isEmpty()) throw std::invalid_argument("goToQuestion in a section without questions");
    const int clamped = qBound(0, questionIndex, int(section.answers.size()) - 1);
    // The time goes to the question left; only that and the position are written.
    const std::optional<QuestionClock> left = questionClock_;
    accumulateTimeOnCurrentQuestion();
    state_->currentQuestionIndex = clamped;
    restartQuestionClock(state_->currentSectionIndex, clamped);
    // `left` was copied before the clock was restarted, because the clock now names the new
    // question. A pair of -1 says that no question was being timed.
    storage_.savePosition(*state_, left ? left->sectionIndex : -1, left ? left->questionIndex : -1);
    post([this] { emit stateChanged(); });
}

void ExamEngine::save() {
    if (state_) storage_.saveExamState(*state_);
}

void ExamEngine::persist() {
    save();
    post([this] { emit stateChanged(); });
}

// ---- letting go ----

void ExamEngine::detach() {
    // Booking and saving need the state, so they come before it is let go further down.
    accumulateTimeOnCurrentQuestion();
    if (state_) save();
    stopTimers();
    detachLifecycle();
    // The member is emptied before the hook and the lock are called, so a call back into the
    // engine finds no attempt, while `ended` keeps the data they need.
    std::unique_ptr<ExamState> ended = std::move(state_);
    questionClock_.reset();
    if (ended) {
        if (hooks_.recordStudySession) {
            const Json metadata{{"attempt_id", ended->attemptId.toStdString()},
                                {"exam_name", ended->examName.toStdString()},
                                {"status", examStatusName(ended->status).toStdString()}};
            // The span studied is the time the attempt's clock ran in this sitting, ending now:
            // from the attempt's start it would count the hours a resumed attempt lay paused.
            const QDateTime end = Clock::now();
            // Adopted at 1,800,000 ms and ended at 3,000,000, the sitting lasted 1,200,000 ms, so
            // an end at 10:00 gives a start at 9:40.
            const qint64 usedMs = qMax<qint64>(0, ended->elapsedMs() - adoptedElapsedMs_);
            startTask(QStringLiteral("OfflineAnalyticsService.recordSession"),
                      hooks_.recordStudySession(ended->examId, QStringLiteral("mock_exam"), end.addMSecs(-usedMs), end, metadata));
        }
        startTask(QStringLiteral("SessionLockService.release"), lock_.release(ended->examId));
    }
    // Asked for even when there was no attempt to let go.
    startTask(QStringLiteral("ExamModeService.exit"), examMode_.exit());
}
