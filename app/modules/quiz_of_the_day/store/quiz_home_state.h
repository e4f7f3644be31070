#pragma once
#include <QDateTime>
#include <optional>

struct QuizModel;

// Which of its five faces the quiz home shows.
enum class QuizHomeState { loading, noQuiz, upcoming, live, completed };

// First match wins: loading while the store loads (or the countdown is not set yet for a quiz
// that needs one), no quiz without an id, completed once the quiz is done, upcoming before its
// start, else live (also after the window ended: the countdown then stands at zero).
QuizHomeState chooseQuizHomeState(bool loading, const std::optional<QuizModel>& quiz, bool countdownSet,
                                  const QDateTime& now);
