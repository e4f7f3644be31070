#pragma once
#include <QList>
#include <QString>

#include "app/api_service/api_service.h"
#include "app/models/quiz_options.h"
#include "app/models/quiz_exam_answer.h"

// The answer-state machine of one shown quiz question: the chosen option and the five flags the
// student sets with the option tiles, "Mark for review" and "Guess", the state decided when the
// question is left by Next, the save that state sends, and the choice read back from a saved
// answer. Pure: the attempt screen and its tests call the same functions.
namespace quiz_answer_state {

// The saved states; "not visited" is only ever counted by the server.
enum class AnswerState { attempted, markedForReview, attemptedMarkedForReview, skipped, guess };

struct AnswerFlags {
    bool attempted = false;
    bool markedForReview = false;
    bool attemptedMarkedForReview = false;
    bool skipped = false;
    bool guess = false;
    bool operator==(const AnswerFlags&) const = default;
};

// The shown question's choice: the position of the chosen option (-1: none) and the flags.
struct QuestionChoice {
    int chosen = -1;
    AnswerFlags flags;
    bool operator==(const QuestionChoice&) const = default;
};

// A tap on option `index`: the chosen one again removes the choice with guess and both review
// marks; another one becomes the choice, the flags unchanged.
QuestionChoice tapOption(QuestionChoice choice, int index);
// "Guess" toggles the guess and clears both review marks; false when no option is chosen
// (nothing changes, the student is asked to pick one).
bool tapGuess(QuestionChoice& choice);
// "Mark for review" clears the guess, then toggles the review mark (no option) or the answered
// and marked flag (an option chosen).
QuestionChoice tapMark(QuestionChoice choice);

// The state Next saves, first matching rule winning: no option and no review mark → skipped; an
// option with the answered-and-marked flag → attempted and marked; no option with the review mark
// → marked for review; an option with the guess → guess; else attempted.
AnswerState decide(const QString& chosenValue, const AnswerFlags& flags);
// The decided flag alone.
AnswerFlags flagsOf(AnswerState state);
// The save of a decided state: a guess sends its option as "guess" and an empty selection, any
// other state the chosen value (empty when none) and an empty guess.
ApiService::AnswerWrite answerWrite(const QString& attemptId, const QString& questionId, const QString& chosenValue,
                                    AnswerState state, const QString& time);
// The choice a saved answer restores: the option whose value is the guess (when there is one),
// else the selected option; the guess flag and both review marks as saved.
QuestionChoice restored(const QuizExamAnswer& saved, const QList<quiz_of_the_day::Options>& options);
// "attempted", "marked_for_review", … (logs and tests).
QString stateName(AnswerState state);

}  // namespace quiz_answer_state
