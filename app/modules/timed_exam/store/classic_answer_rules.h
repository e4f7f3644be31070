#pragma once
#include <QString>
#include <optional>

#include "app/api_service/api_service.h"

// The rules of the classic timed test's answers: which of the five states a question is in,
// the record that is posted for it, and the attempt's elapsed time.
namespace classic_answer_rules {

enum class AnswerState { skipped, attempted, attemptedMarked, marked, guess };

// The three toggles the student sets on the current question.
struct Toggles {
    bool markedForReview = false;
    bool attemptedMarked = false;
    bool guess = false;
    bool operator==(const Toggles&) const = default;
};

// The state of a question from its selected option's value (empty: none) and the toggles; the
// first matching rule wins, so a mark set before the option was chosen turns into attempted.
AnswerState derive(const QString& selection, const Toggles& toggles);
// The toggles that describe `state` alone (the others cleared).
Toggles togglesOf(AnswerState state);

// The record posted for a question: a guess travels in "guess" alone, with an empty
// "selected_option"; "previousSelected" is always empty.
ApiService::AnswerWrite answerWrite(AnswerState state, const QString& selection, const QString& userExamId,
                                    const QString& questionId, const QString& time);

// Seconds of a "H:M:S" duration: its first three ":"-separated parts must be integers;
// anything else has no value (the test then runs without a limit).
std::optional<qint64> parseDuration(const std::optional<QString>& text);
// "HH:MM:SS" of the attempt's elapsed time: the total less the time left (zero or more).
QString elapsedText(qint64 totalSeconds, qint64 remainingSeconds);

}  // namespace classic_answer_rules
