/*
 * Plays one challenge from its first question to the submitted result. initialise must come first:
 * it sets the host and starts the clock. A pick, a timeout or a skip then records one answer, and
 * advance opens the next question or calls finish, which submits the run. Timers are not
 * cancelled; they carry the generation number they were started under and do nothing once it has
 * moved on, with separate counters for ticks, delayed steps and the coach line. Changes are
 * announced through onChange_, and snapshot gives the state to draw.
 */
#include "app/modules/challenges/store/challenge_play_engine.h"

#include <algorithm>

#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/helpers/haptics.h"
#include "app/modules/challenges/store/adaptive_challenge.h"
#include "app/modules/challenges/store/challenge_log.h"
#include "app/modules/challenges/store/challenge_micro_coach.h"
#include "app/modules/challenges/store/challenge_result_queue.h"
#include "app/modules/challenges/store/challenge_service.h"
#include "app/services/device/device_performance.h"

// Only stores its parts; no clock runs until initialise. An empty submitter is replaced by
// challengeSubmitNow.
ChallengePlayEngine::ChallengePlayEngine(std::function<void()> onChange, std::function<void(ChallengeResultSummary)> onFinished,
                                         ChallengeSessionStart start, Submitter submit, ChallengeResultQueue* queue, QObject* parent)
    : QObject(parent),
      onChange_(std::move(onChange)),
      onFinished_(std::move(onFinished)),
      session_(std::move(start)),
      submit_(std::move(submit)),
      queue_(queue) {
    if (!submit_)
        submit_ = &challengeSubmitNow;
}

// Survival ignores the configured seconds and tightens by zero-based index: 45 s up to index 9, 35
// from 10, 25 from 20 and 20 from 30 on.
qint64 ChallengePlayEngine::perQuestionSeconds(ChallengeType type, const ChallengeConfig& config, qint64 index) {
    if (type != ChallengeType::survival) return config.secondsPerQuestion;
    if (index < 10) return 45;
    if (index < 20) return 35;
    if (index < 30) return 25;
    return 20;
}

// Only rapid fire rewards speed: 9 s earns 6, 10 s earns 5, and 15 s or more earns 4.
qint64 ChallengePlayEngine::correctGain(ChallengeType type, qint64 timeUsed) {
    if (type != ChallengeType::rapidFire) return 4;
    if (timeUsed < 10) return 6;
    if (timeUsed < 15) return 5;
    return 4;
}

bool ChallengePlayEngine::mounted() const { return !disposed_ && host_ && host_->engineHostMounted(); }

// In these modes one clock spans the run and secondsLeft_ does not count down; the other modes
// give each question its own allowance.
bool ChallengePlayEngine::wholeRunClock() const {
    return session_.type == ChallengeType::sprint || session_.type == ChallengeType::streakMaster;
}

void ChallengePlayEngine::changed() {
    if (!disposed_ && onChange_) onChange_();
}

void ChallengePlayEngine::initialise(ChallengeEngineHost* host) {
    // A second call is ignored, so a host that initialises again cannot reset a run in progress.
    if (disposed_ || host_) return;
    host_ = host;
    lives_ = session_.config.lives;
    secondsLeft_ = perQuestionSeconds(session_.type, session_.config, 0);
    globalSecondsLeft_ = session_.config.globalSeconds;
    startTickers();
}

ChallengePlaySnapshot ChallengePlayEngine::snapshot() const {
    ChallengePlaySnapshot s;
    s.index = index_;
    s.score = score_;
    s.correctCount = correctCount_;
    s.streak = streak_;
    s.bestStreak = bestStreak_;
    s.lives = lives_;
    s.secondsLeft = secondsLeft_;
    s.globalSecondsLeft = globalSecondsLeft_;
    s.selected = selected_;
    s.answered = answered_;
    s.revealing = revealing_;
    s.lastCorrect = lastCorrect_;
    s.coachMessage = coachMessage_;
    // Counts timeouts and skips too, since they are recorded as answers.
    s.answeredCount = answers_.size();
    s.totalQuestions = session_.questions.size();
    return s;
}

// Points into the session's own list, so it must not be kept beyond the engine. Null when the
// index is outside the list, for instance in a session without questions.
const ChallengeQuestion* ChallengePlayEngine::currentQuestion() const {
    if (index_ < 0 || index_ >= session_.questions.size()) return nullptr;
    return &session_.questions[index_];
}

// One periodic one-second ticker per engine: a new generation leaves the old chain to die.
void ChallengePlayEngine::startTickers() {
    if (disposed_ || finishing_) return;
    // Raising the number first makes a tick still pending from the previous question stop when it
    // fires; otherwise two chains would count down at once.
    const quint64 generation = ++tickGeneration_;
    questionShownMs_ = Clock::monotonicMs();
    if (!wholeRunClock()) secondsLeft_ = perQuestionSeconds(session_.type, session_.config, index_);
    Clock::singleShot(1000, this, [this, generation] { tick(generation); });
    // A question without options cannot be answered: it is left after 2 s as skipped.
    if (const ChallengeQuestion* q = currentQuestion(); q && q->options.isEmpty()) {
        const quint64 step = stepGeneration_;
        Clock::singleShot(kNoOptionsSkipMs, this, [this, step] { skipQuestion(step); });
    }
}

// Each tick schedules the next with the same generation, so the chain ends at the first tick that
// finds the number changed. Recording an answer changes it, so the whole-run clock also stands
// still during the reveal and the pause, until startTickers runs again.
void ChallengePlayEngine::tick(quint64 generation) {
    if (disposed_ || finishing_ || generation != tickGeneration_) return;
    if (wholeRunClock()) {
        globalSecondsLeft_ -= 1;
        changed();
        if (globalSecondsLeft_ < 1) {
            ++tickGeneration_;
            finish(QStringLiteral("time_up"));
            return;
        }
    } else {
        secondsLeft_ -= 1;
        changed();
        if (secondsLeft_ < 1) {
            ++tickGeneration_;
            onTimeout();
            return;
        }
    }
    Clock::singleShot(1000, this, [this, generation] { tick(generation); });
}

void ChallengePlayEngine::onPick(const QString& letter) {
    // answered_ and revealing_ make a second tap on the same question harmless: the first letter
    // counts.
    if (answered_ || revealing_ || finishing_ || disposed_ || !host_) return;
    selected_ = letter;
    changed();
    const ChallengeQuestion* q = currentQuestion();
    if (!q) return;
    const qint64 allowance = perQuestionSeconds(session_.type, session_.config, index_);
    qint64 used = 0;
    if (wholeRunClock())
        used = (Clock::monotonicMs() - questionShownMs_) / 1000;  // no per-question clock runs here: measure the span
    else
        used = allowance - challengeClamp(0, secondsLeft_, std::max<qint64>(0, allowance));
    registerAnswer(q->correctOption, letter == q->correctOption, q->id, letter, challengeClamp(0, used, 9999), false);
}

void ChallengePlayEngine::onTimeout() {
    if (answered_ || finishing_) return;
    const ChallengeQuestion* q = currentQuestion();
    if (!q) return;
    // An empty letter and the full allowance mark a timeout. It costs no points, but it breaks the
    // streak and, in survival, takes a life.
    registerAnswer(q->correctOption, false, q->id, QString(), perQuestionSeconds(session_.type, session_.config, index_), true);
}

void ChallengePlayEngine::skipQuestion(quint64 generation) {
    // The timer may fire after the run has ended or the question was answered. The check on the
    // options below also keeps it from skipping a question that can be answered.
    if (disposed_ || finishing_ || answered_ || generation != stepGeneration_) return;
    const ChallengeQuestion* q = currentQuestion();
    if (!q || !q->options.isEmpty()) return;
    // Stops the countdown, so the question cannot also time out. Score, streak and lives stay
    // untouched by a skip.
    ++tickGeneration_;
    answered_ = true;
    ChallengeAnswer a;
    a.questionId = q->id;
    a.correctOption = q->correctOption;
    a.timeUsedSeconds = kNoOptionsSkipMs / 1000;
    a.skipped = true;
    answers_.append(a);
    changed();
    advance();
}

void ChallengePlayEngine::registerAnswer(const QString& correctOption, bool correct, const QString& questionId, const QString& letter,
                                         qint64 timeUsed, bool timedOut) {
    // Stops the clock before anything else, so no timeout can follow for a question already
    // answered.
    ++tickGeneration_;
    answered_ = true;
    lastCorrect_ = correct;
    // Taken before bestStreak_ moves, because the coach compares against the old best: 5 before
    // and a streak of 6 now is a new record.
    const qint64 bestBefore = bestStreak_;
    if (correct) {
        ++correctCount_;
        score_ = challengeClamp(-9999, score_ + correctGain(session_.type, timeUsed), 9999);
        ++streak_;
        missRun_ = 0;
        bestStreak_ = qMax(bestStreak_, streak_);
    } else {
        streak_ = 0;
        ++missRun_;
        if (!timedOut) score_ = challengeClamp(-9999, score_ - 1, 9999);
        if (session_.type == ChallengeType::survival) --lives_;
    }
    // Must precede runCoach, which reads the last answer and the averages from this list.
    answers_.append(ChallengeAnswer{questionId, letter, correctOption, correct, timeUsed, timedOut, false});
    if (DevicePerformance::enableAnimations() && !timedOut) correct ? Haptics::light() : Haptics::heavy();
    runCoach(bestBefore);
    if (session_.type == ChallengeType::survival && lives_ < 1) {
        changed();
        later(kEliminatedMs, [this] { finish(QStringLiteral("eliminated")); });
        return;
    }
    // Only a wrong pick in Streak Master, with streakBreakEnds_ set, passes this test and ends the
    // run; everything else shows the reveal and moves on.
    if (session_.type != ChallengeType::streakMaster || !streakBreakEnds_ || correct || timedOut) {
        revealing_ = true;
        changed();
        later(kRevealMs, [this] { advance(); });
        return;
    }
    changed();
    later(kStreakBrokenMs, [this] { finish(QStringLiteral("streak_broken")); });
}

// Runs a step after a delay unless the run was finished or disposed meanwhile. Both raise
// stepGeneration_, so a pending advance cannot open a question after the end.
void ChallengePlayEngine::later(qint64 ms, std::function<void()> step) {
    const quint64 generation = stepGeneration_;
    Clock::singleShot(ms, this, [this, generation, step = std::move(step)] {
        if (disposed_ || finishing_ || generation != stepGeneration_) return;
        step();
    });
}

void ChallengePlayEngine::runCoach(qint64 bestBefore) {
    double total = 0;
    for (const ChallengeAnswer& a : answers_) total += double(a.timeUsedSeconds);
    const double average = answers_.isEmpty() ? 0 : total / double(answers_.size());
    const bool lastTimedOut = !answers_.isEmpty() && answers_.last().timedOut;
    const std::optional<QString> line =
        ChallengeMicroCoach::message(bestBefore, missRun_, lastCorrect_, lastTimedOut, streak_, answers_.size(), average);
    if (!line) return;
    coachMessage_ = line;
    changed();
    // A newer line raises the number, so the timer of an older line cannot clear it early.
    const quint64 generation = ++coachGeneration_;
    Clock::singleShot(kCoachMs, this, [this, generation] {
        if (disposed_ || generation != coachGeneration_) return;
        coachMessage_.reset();
        changed();
    });
}

void ChallengePlayEngine::advance() {
    // Rapid fire and versus stop at the configured count even if more questions were sent: with
    // 20, index 19 is the last. The other modes go on until the list runs out, which also ends a
    // counted run that received fewer.
    const bool counted = session_.type == ChallengeType::rapidFire || session_.type == ChallengeType::versus;
    if ((counted && index_ + 1 >= session_.config.questionCount) || index_ + 1 >= session_.questions.size()) {
        finish(QStringLiteral("completed"));
        return;
    }
    later(AdaptiveChallenge::transition(), [this] {
        // The index moves before startTickers, which reads the new question's allowance and
        // options from it.
        ++index_;
        selected_.reset();
        answered_ = false;
        revealing_ = false;
        // The clock is set for the new question before it is drawn: the question opens on its
        // full allowance, not on the seconds the last one left.
        startTickers();
        changed();
    });
}

void ChallengePlayEngine::finish(const QString& reason) {
    // Several paths can end a run, such as the clock running out while the quit dialog is open.
    // The first reason wins and only one submit starts.
    if (finishing_) return;
    finishing_ = true;
    endReason_ = reason;
    ++tickGeneration_;
    ++stepGeneration_;
    changed();
    startTask(QStringLiteral("challenge submit"), submit(reason));
}

// The reason is taken by value because the coroutine outlives the caller's string.
QCoro::Task<void> ChallengePlayEngine::submit(QString reason) {
    // The engine may be destroyed during an await, so self is tested before any member is touched
    // again.
    QPointer<ChallengePlayEngine> self(this);
    // The run is copied: the queue can keep it even when the engine is gone by the reply.
    const QList<ChallengeAnswer> answers = answers_;
    const qint64 best = bestStreak_;
    const QString sessionId = session_.sessionId;
    QPointer<ChallengeResultQueue> queue = queue_;
    std::optional<ChallengeResultSummary> result;
    std::optional<ChallengeException> failure;
    // Failures are stored and handled after the try, since co_await is not allowed inside a catch
    // block and the failure dialog has to be awaited.
    try {
        auto call = submit_(answers, best, reason, sessionId);
        result = co_await std::move(call);
    } catch (const ChallengeException& e) {
        failure = e;
    } catch (const std::exception& e) {
        failure = ChallengeException(0, QString::fromUtf8(e.what()));
    }
    if (failure)
        qCWarning(lcChallenge).noquote() << QStringLiteral("ChallengePlayEngine._finish submit failed: status=%1 reason=%2 message=%3")
                                                .arg(failure->statusCode())
                                                .arg(failure->reason().value_or(QStringLiteral("null")), failure->message());
    // With no screen left, a success needs no further step, while a failure goes to the queue
    // without a dialog.
    if (!self || !self->mounted()) {
        if (failure && queue) queue->keep(sessionId, answers, best, reason);
        co_return;
    }
    if (result) {
        if (onFinished_) onFinished_(*result);
        co_return;
    }
    auto dialog = host_->submitFailed(failure ? failure->message() : QStringLiteral("Submit failed"));
    const bool retry = co_await std::move(dialog);
    if (!self) {
        if (queue) queue->keep(sessionId, answers, best, reason);
        co_return;
    }
    if (retry && !disposed_) {
        // finish returns at once while this flag is set, so it is cleared just before the retry.
        // The clocks stay stopped, and the same answers are submitted again.
        finishing_ = false;
        finish(reason);
        co_return;
    }
    // Reached when the retry is declined or the engine was disposed during the dialog. The run is
    // queued either way, but a summary is shown only if the engine is still in use.
    if (queue) queue->keep(sessionId, answers, best, reason);
    if (!disposed_ && onFinished_) onFinished_(buildFallbackSummary());
}

void ChallengePlayEngine::quit() {
    if (!mounted() || finishing_) return;
    startTask(QStringLiteral("challenge end dialog"), askToQuit());
}

QCoro::Task<void> ChallengePlayEngine::askToQuit() {
    QPointer<ChallengePlayEngine> self(this);
    auto dialog = host_->confirmEndChallenge();
    const bool end = co_await std::move(dialog);
    // self comes first: the members may no longer exist after the dialog. The clock is not paused
    // while it is open.
    if (!self || !end || disposed_) co_return;
    finish(QStringLiteral("quit"));
}

// Makes pending timers do nothing but does not stop a submit under way; that one finds mounted()
// false and queues a failed run.
void ChallengePlayEngine::dispose() {
    disposed_ = true;
    ++tickGeneration_;
    ++stepGeneration_;
    ++coachGeneration_;
}

// Built from local state when the server gave no result, so the id and achievements stay empty.
// Skipped questions count as attempted: 3 right of 4 gives 75, and 40 s over 4 answers averages
// 10.
ChallengeResultSummary ChallengePlayEngine::buildFallbackSummary() const {
    ChallengeResultSummary s;
    s.score = score_;
    qint64 total = 0;
    for (const ChallengeAnswer& a : answers_) {
        if (a.isCorrect) ++s.totalCorrect;
        total += a.timeUsedSeconds;
    }
    s.totalAttempted = answers_.size();
    s.accuracy = s.totalAttempted ? double(s.totalCorrect) / double(s.totalAttempted) * 100.0 : 0;
    s.bestStreak = bestStreak_;
    s.averageTimePerQuestion = s.totalAttempted ? double(total) / double(s.totalAttempted) : 0;
    s.type = session_.type;
    return s;
}
