/*
 * Turns taps on one question into a choice, the choice into a single state to save, and a saved
 * answer back into a choice. The tap functions change only the chosen position, the guess flag and
 * the two review marks; decide reads those flags together with the chosen value, and answerWrite
 * spreads the resulting state over the fields of the save. Nothing is remembered between calls, so
 * the caller keeps the QuestionChoice and passes it along.
 */
#include "app/modules/quiz_of_the_day/store/quiz_answer_state.h"

namespace quiz_answer_state {

QuestionChoice tapOption(QuestionChoice choice, int index) {
    if (choice.chosen == index) {
        choice.chosen = -1;
        choice.flags.guess = false;
        choice.flags.markedForReview = false;
        choice.flags.attemptedMarkedForReview = false;
    } else {
        choice.chosen = index;
    }
    return choice;
}

bool tapGuess(QuestionChoice& choice) {
    if (choice.chosen < 0) return false;
    choice.flags.guess = !choice.flags.guess;
    choice.flags.markedForReview = false;
    choice.flags.attemptedMarkedForReview = false;
    return true;
}

QuestionChoice tapMark(QuestionChoice choice) {
    choice.flags.guess = false;
    // The mark lands on a different flag depending on whether an option is chosen, and a second
    // tap in the same situation takes it off again.
    if (choice.chosen < 0) choice.flags.markedForReview = !choice.flags.markedForReview;
    else choice.flags.attemptedMarkedForReview = !choice.flags.attemptedMarkedForReview;
    return choice;
}

AnswerState decide(const QString& chosenValue, const AnswerFlags& flags) {
    const bool chosen = !chosenValue.isEmpty();
    // A review mark set before an option was picked does not count once there is one: mark, then
    // tap option 2, leaves markedForReview true, yet the value is non-empty and
    // attemptedMarkedForReview is false, so the result is attempted.
    if (!chosen && !flags.markedForReview) return AnswerState::skipped;
    if (chosen && flags.attemptedMarkedForReview) return AnswerState::attemptedMarkedForReview;
    if (!chosen) return AnswerState::markedForReview;
    if (flags.guess) return AnswerState::guess;
    return AnswerState::attempted;
}

AnswerFlags flagsOf(AnswerState state) {
    AnswerFlags f;
    switch (state) {
    case AnswerState::attempted: f.attempted = true; break;
    case AnswerState::markedForReview: f.markedForReview = true; break;
    case AnswerState::attemptedMarkedForReview: f.attemptedMarkedForReview = true; break;
    case AnswerState::skipped: f.skipped = true; break;
    case AnswerState::guess: f.guess = true; break;
    }
    return f;
}

ApiService::AnswerWrite answerWrite(const QString& attemptId, const QString& questionId, const QString& chosenValue,
                                    AnswerState state, const QString& time) {
    const AnswerFlags f = flagsOf(state);
    ApiService::AnswerWrite w;
    w.userExamId = attemptId;
    w.questionId = questionId;
    // At most one of the two texts is filled, and restored relies on that: a non-empty guess is
    // what tells it the answer was a guess. For that state the four booleans below are all false.
    w.selectedOption = state == AnswerState::guess ? QString() : chosenValue;
    w.guess = state == AnswerState::guess ? chosenValue : QString();
    w.attempted = f.attempted;
    w.attemptedMarkedForReview = f.attemptedMarkedForReview;
    w.skipped = f.skipped;
    w.markedForReview = f.markedForReview;
    w.time = time.isEmpty() ? QStringLiteral("00:00:00") : time;
    return w;
}

QuestionChoice restored(const QuizExamAnswer& saved, const QList<quiz_of_the_day::Options>& options) {
    const QString guess = saved.guess.value_or(QString());
    const QString value = !guess.isEmpty() ? guess : saved.selectedOption.value_or(QString());
    QuestionChoice c;
    // Without this check an option that has no value, read as empty text below, would be taken as
    // the choice of an unanswered question.
    if (!value.isEmpty())
        for (int i = 0; i < options.size(); ++i)
            if (options[i].value.value_or(QString()) == value) {
                c.chosen = i;
                break;
            }
    // The flags are restored even when no option matched and chosen is still -1.
    c.flags.guess = !guess.isEmpty();
    c.flags.markedForReview = saved.markedForReview.value_or(false);
    c.flags.attemptedMarkedForReview = saved.attemptedMarkedForReview.value_or(false);
    return c;
}

QString stateName(AnswerState state) {
    switch (state) {
    case AnswerState::attempted: return QStringLiteral("attempted");
    case AnswerState::markedForReview: return QStringLiteral("marked_for_review");
    case AnswerState::attemptedMarkedForReview: return QStringLiteral("attempted_marked_for_review");
    case AnswerState::skipped: return QStringLiteral("skipped");
    case AnswerState::guess: return QStringLiteral("guess");
    }
    return {};
}

}  // namespace quiz_answer_state
