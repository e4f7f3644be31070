#include "app/modules/quiz_of_the_day/store/quiz_home_state.h"

#include "app/models/quiz_model.h"
#include "app/modules/quiz_of_the_day/store/quiz_time.h"

QuizHomeState chooseQuizHomeState(bool loading, const std::optional<QuizModel>& quiz, bool countdownSet,
                                  const QDateTime& now) {
    if (loading) return QuizHomeState::loading;
    if (!quiz || !quiz->quizId) return QuizHomeState::noQuiz;
    // An unreadable start makes no countdown: such a quiz is shown live with its clock at zero.
    const QDateTime start = quiz_time::parseStart(quiz->dateTime.value_or(QString()));
    if (!countdownSet && start.isValid()) return QuizHomeState::loading;
    if (quiz->isTodayQuizComplete.value_or(false)) return QuizHomeState::completed;
    if (start.isValid() && now < start) return QuizHomeState::upcoming;
    return QuizHomeState::live;
}
