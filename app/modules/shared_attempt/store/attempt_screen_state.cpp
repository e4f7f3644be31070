/*
 * Turns clicks and keys into calls of the host's hooks and keeps the question clock, the streak
 * and the skip nudge from one bundle to the next. An answer is handled in two steps: chooseOption
 * raises a pending flag and calls onAnswer, then the next show() takes the flag down and judges
 * the answer from the bundle the host sent. The clock is a start time that is shifted for held or
 * carried time, so elapsed time is a subtraction and nothing has to tick.
 */
#include "app/modules/shared_attempt/store/attempt_screen_state.h"

#include "app/helpers/clock.h"
#include "app/modules/shared_attempt/store/attempt_session_record.h"

Json AdaptiveAnswer::toJson() const {
    return Json{{"question_id", json_kit::toStd(questionId)}, {"is_correct", isCorrect}};
}

AttemptScreenState::AttemptScreenState(AttemptSessionRecord* record, QObject* parent)
    : QObject(parent), record_(record), stopwatchStartMs_(Clock::monotonicMs()) {}

void AttemptScreenState::restartStopwatch() {
    stopwatchStartMs_ = Clock::monotonicMs();
    frozenMs_.reset();
    // A hold outlasts a change of question. Moving it to the new start makes the new question read
    // 0 until the release, which then adds only the time held since the change.
    if (heldSinceMs_) heldSinceMs_ = stopwatchStartMs_;
}

qint64 AttemptScreenState::elapsedMs() const {
    if (frozenMs_) return *frozenMs_;
    // A hold fixes the end point: started at 1000 and held at 5000, the clock reads 4000 however
    // late it is asked. A release at 9000 moves the start to 5000, so it goes on from 4000.
    return heldSinceMs_.value_or(Clock::monotonicMs()) - stopwatchStartMs_;
}

void AttemptScreenState::setHeld(bool held) {
    // A repeated call must not move the start of a running hold, and a release without a hold has
    // no time to add.
    if (held == heldSinceMs_.has_value()) return;
    const qint64 now = Clock::monotonicMs();
    if (held) {
        heldSinceMs_ = now;
        return;
    }
    // The held time is not the student's: the start moves on by it.
    stopwatchStartMs_ += now - *heldSinceMs_;
    heldSinceMs_.reset();
}

std::optional<int> AttemptScreenState::secondsFor(int index) const {
    // Only practice answers are entered here, so in other modes the result is none.
    const auto found = secondsByIndex_.constFind(index);
    return found == secondsByIndex_.constEnd() ? std::nullopt : std::optional<int>(*found);
}

void AttemptScreenState::show(const AttemptBundle& bundle) {
    // The last index starts at -1, so the first bundle counts as a new question. Bundles for the
    // same index, as after a mark, leave the clock running.
    if (bundle.currentIndex != lastShownIndex_) {
        lastShownIndex_ = bundle.currentIndex;
        restartStopwatch();
        nudgeShown_ = false;
        // A resumed attempt's question goes on from the time it had, once.
        const auto& carried = bundle.carriedQuestionTime;
        if (!carriedUsed_ && carried && carried->index == bundle.currentIndex && carried->ms > 0) {
            // An earlier start stands for time already spent: 12000 ms carried makes the clock
            // begin at 12000. Coming back to the question later starts from 0.
            stopwatchStartMs_ -= carried->ms;
            carriedUsed_ = true;
        }
    }
    // The flag is cleared as it is read, so further bundles showing the same answer do not count
    // it again.
    if (!std::exchange(answerPending_, false)) return;
    const AttemptQuestion* q = bundle.current();
    if (!q) return;
    const std::optional<bool> correct = q->isCorrect();
    const bool asksWhy = bundle.mode == AttemptMode::practice || bundle.mode == AttemptMode::custom;
    // An undecided result is not equal to false, so a question whose right key is unknown raises
    // no question here.
    if (asksWhy && correct == false && !q->id.isEmpty()) whyWrong_ = q->id;
    if (bundle.difficultyMode == QStringLiteral("adaptive") && bundle.customTestId) {
        // Here and in the streak, an undecided answer counts as not right: a streak of 3 becomes 4
        // on a right answer and 0 on anything else.
        adaptive_.append(AdaptiveAnswer{q->id, correct == true});
        while (adaptive_.size() > kAdaptiveKept) adaptive_.removeFirst();
    }
    if (bundle.isChallengeMode) streak_ = correct == true ? streak_ + 1 : 0;
}

bool AttemptScreenState::chooseOption(const AttemptBundle& bundle, const QString& key) {
    const AttemptQuestion* q = bundle.current();
    if (!q || !bundle.callbacks.onAnswer) return false;
    const bool practice = bundle.mode == AttemptMode::practice;
    if (practice && q->isAnswered()) return false;  // the first answer is final
    const qint64 elapsed = elapsedMs();
    if (practice) {
        // Whole seconds, rounded down: 12900 ms is kept as 12. The freeze comes before the hook,
        // because a host that moves on inside it restarts the clock, and a later freeze would stop
        // the new question's.
        secondsByIndex_.insert(bundle.currentIndex, int(elapsed / 1000));
        frozenMs_ = elapsed;
    }
    const int index = bundle.currentIndex;
    const QString questionId = q->id;  // the hook may replace the bundle under us
    // Raised before the hook, as the host may show its new bundle from inside the call; that
    // show() must already find the flag.
    answerPending_ = true;
    bundle.callbacks.onAnswer(index, key, elapsed);
    if (record_) record_->recordAnswer(questionId, index, key, elapsed);
    emit answerTaken();
    return true;
}

bool AttemptScreenState::chooseOptionAt(const AttemptBundle& bundle, int position) {
    const AttemptQuestion* q = bundle.current();
    if (!q || position < 0 || position >= q->options.size()) return false;
    return chooseOption(bundle, q->options.at(position).key);
}

void AttemptScreenState::previous(const AttemptBundle& bundle) {
    if (bundle.currentIndex > 0 && bundle.callbacks.onNavigate) bundle.callbacks.onNavigate(bundle.currentIndex - 1);
}

void AttemptScreenState::next(const AttemptBundle& bundle) {
    if (!bundle.isLast() && bundle.callbacks.onNavigate) bundle.callbacks.onNavigate(bundle.currentIndex + 1);
}

void AttemptScreenState::toggleMark(const AttemptBundle& bundle) {
    // The hook gets the wanted value, not a request to flip. The mark on screen changes only with
    // the host's next bundle.
    if (const AttemptQuestion* q = bundle.current(); q && bundle.callbacks.onToggleMark)
        bundle.callbacks.onToggleMark(bundle.currentIndex, !q->markedForReview);
}

void AttemptScreenState::toggleBookmark(const AttemptBundle& bundle) {
    if (const AttemptQuestion* q = bundle.current(); q && bundle.callbacks.onToggleBookmark)
        bundle.callbacks.onToggleBookmark(bundle.currentIndex, !q->bookmarked);
}

void AttemptScreenState::toggleGuess(const AttemptBundle& bundle) {
    if (const AttemptQuestion* q = bundle.current(); q && bundle.callbacks.onToggleGuess)
        bundle.callbacks.onToggleGuess(bundle.currentIndex, !q->isGuess);
}

std::optional<AttemptScreenState::KeyIntent> AttemptScreenState::keyIntent(int key, Qt::KeyboardModifiers modifiers) {
    // Keys with Control, Alt or Meta belong to the app (copy, the shortcut bus); Shift and the
    // keypad flag do not change a letter or digit here.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return std::nullopt;
    switch (key) {
    // B is the bookmark, so the second option is only reachable as 2.
    case Qt::Key_A: return KeyIntent{KeyAction::chooseOption, 0};
    case Qt::Key_C: return KeyIntent{KeyAction::chooseOption, 2};
    case Qt::Key_D: return KeyIntent{KeyAction::chooseOption, 3};
    case Qt::Key_E: return KeyIntent{KeyAction::chooseOption, 4};
    case Qt::Key_F: return KeyIntent{KeyAction::chooseOption, 5};
    case Qt::Key_B: return KeyIntent{KeyAction::toggleBookmark};
    case Qt::Key_M: return KeyIntent{KeyAction::toggleMark};
    case Qt::Key_G: return KeyIntent{KeyAction::toggleGuess};
    case Qt::Key_Left: return KeyIntent{KeyAction::previous};
    case Qt::Key_Right:
    case Qt::Key_Space: return KeyIntent{KeyAction::next};
    default: break;
    }
    // The digit keys have consecutive codes, so 2 gives option 1, the second one.
    if (key >= Qt::Key_1 && key <= Qt::Key_6) return KeyIntent{KeyAction::chooseOption, key - Qt::Key_1};
    return std::nullopt;
}

bool AttemptScreenState::handleKey(const AttemptBundle& bundle, int key, Qt::KeyboardModifiers modifiers) {
    const std::optional<KeyIntent> intent = keyIntent(key, modifiers);
    if (!intent) return false;
    switch (intent->action) {
    case KeyAction::chooseOption: chooseOptionAt(bundle, intent->option); break;
    case KeyAction::toggleBookmark: toggleBookmark(bundle); break;
    case KeyAction::toggleMark: toggleMark(bundle); break;
    case KeyAction::toggleGuess: toggleGuess(bundle); break;
    case KeyAction::previous: previous(bundle); break;
    case KeyAction::next: next(bundle); break;
    }
    // True means the key is one of the screen's, even if the action did nothing, as with a second
    // answer in practice.
    return true;
}

void AttemptScreenState::startChecks(std::function<const AttemptBundle*()> current) {
    // The function is kept and asked at each check, so the nudge judges the bundle then on screen.
    current_ = std::move(current);
    checks_.start(kCheckIntervalMs, [this] { checkSkipNudge(); });
}

void AttemptScreenState::stopChecks() {
    checks_.stop();
    current_ = nullptr;
}

void AttemptScreenState::checkSkipNudge() {
    const AttemptBundle* bundle = current_ ? current_() : nullptr;
    if (!bundle || nudgeShown_ || bundle->mode == AttemptMode::practice) return;
    const AttemptQuestion* q = bundle->current();
    // The division drops the rest: 59999 ms gives 59 and no nudge, 60000 ms is enough. Held time
    // does not count towards it.
    if (!q || q->isAnswered() || elapsedMs() / 1000 < kNudgeAfterSeconds) return;
    nudgeShown_ = true;
    emit skipNudgeDue(!bundle->isLast());
}

void AttemptScreenState::challengeTimedOut(const AttemptBundle& bundle) {
    // No answer is pending after a timeout, so show() would not end the streak; it is done here.
    streak_ = 0;
    emit changed();
    next(bundle);  // nothing on the last question: the timed-out question stays unanswered
}

void AttemptScreenState::setAnnotating(bool on) {
    if (annotating_ == on) return;
    annotating_ = on;
    emit changed();
}

void AttemptScreenState::setTextSize(double size) {
    // Sizes that differ only by floating-point rounding count as equal and cause no redraw.
    if (qFuzzyCompare(textSize_, size)) return;
    textSize_ = size;
    emit changed();
}

HandoffType AttemptScreenState::handoffTypeFor(AttemptMode mode) {
    switch (mode) {
    case AttemptMode::practice: return HandoffType::mcqPractice;
    case AttemptMode::mock: return HandoffType::mockExam;
    case AttemptMode::test:
    case AttemptMode::custom:
    case AttemptMode::section: return HandoffType::mcqTest;
    }
    return HandoffType::mcqTest;
}

std::optional<HandoffState> AttemptScreenState::handoffState(const AttemptBundle& bundle) {
    if (bundle.sessionId.isEmpty()) return std::nullopt;
    HandoffState offer;
    offer.type = handoffTypeFor(bundle.mode);
    offer.data = Json{{"session_id", bundle.sessionId.toStdString()},
                      {"exam_id", bundle.examId.toStdString()},
                      {"question_index", bundle.currentIndex},
                      {"total_questions", int(bundle.questions.size())},
                      {"title", bundle.title.toStdString()}};
    offer.sessionId = bundle.sessionId;
    // The index counts from 0 and the label from 1: index 4 of 20 questions reads "Q5/20".
    offer.previewText = QStringLiteral("%1 · Q%2/%3").arg(bundle.title).arg(bundle.currentIndex + 1).arg(bundle.questions.size());
    return offer;
}

QString AttemptScreenState::shareText(const AttemptQuestion& question) {
    // The empty entry leaves a blank line between the question and its options. The plain text is
    // used, not the formatted one.
    QStringList lines{question.questionText, QString()};
    for (const AttemptOption& option : question.options) lines << option.key + QStringLiteral(". ") + option.text;
    return lines.join(QLatin1Char('\n'));
}
