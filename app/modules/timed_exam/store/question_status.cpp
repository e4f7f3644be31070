#include "app/modules/timed_exam/store/question_status.h"

#include <algorithm>

QList<std::pair<QString, int>> QuestionStatusCounts::entries() const {
    return {{QStringLiteral("isAttempted"), isAttempted},
            {QStringLiteral("isMarkedForReview"), isMarkedForReview},
            {QStringLiteral("isSkipped"), isSkipped},
            {QStringLiteral("isAttemptedMarkedForReview"), isAttemptedMarkedForReview},
            {QStringLiteral("notVisited"), notVisited},
            {QStringLiteral("isGuess"), isGuess}};
}

QuestionStatusCounts analyzeQuestionStatus(const QList<ExamAnsModel>& records, int total) {
    QuestionStatusCounts c;
    for (const ExamAnsModel& r : records) {
        c.isAttempted += r.attempted ? 1 : 0;
        c.isMarkedForReview += r.markedForReview ? 1 : 0;
        c.isSkipped += r.skipped ? 1 : 0;
        c.isAttemptedMarkedForReview += r.attemptedMarkedForReview ? 1 : 0;
        c.isGuess += r.guess.isEmpty() ? 0 : 1;
    }
    c.notVisited = total - (c.isAttempted + c.isMarkedForReview + c.isSkipped + c.isAttemptedMarkedForReview + c.isGuess);
    return c;
}

QuestionStatusCounts countEachQuestionOnce(const QList<ExamAnsModel>& records, int total, const QString& shownQuestionId) {
    QuestionStatusCounts c;
    int visited = 0;
    bool shownCounted = shownQuestionId.isEmpty();
    for (const ExamAnsModel& r : records) {
        const bool shown = !shownQuestionId.isEmpty() && r.questionId == shownQuestionId;
        switch (answerStateOf(&r)) {
        case ExamAnswerState::attemptedMarkedForReview: ++c.isAttemptedMarkedForReview; break;
        // An answer tagged as a guess is drawn as a guess cell: it counts there only.
        case ExamAnswerState::attempted: ++(r.guess.isEmpty() ? c.isAttempted : c.isGuess); break;
        case ExamAnswerState::markedForReview: ++c.isMarkedForReview; break;
        case ExamAnswerState::skipped: ++c.isSkipped; break;
        case ExamAnswerState::guess: ++c.isGuess; break;
        // A record with no flag is drawn as not visited, and counted so, unless it is the
        // question on screen (below).
        case ExamAnswerState::neutral:
        case ExamAnswerState::notVisited: continue;
        }
        ++visited;
        if (shown) shownCounted = true;
    }
    // The question on screen has been seen: without an answer yet it is opened but not
    // answered, never "not visited".
    if (!shownCounted) {
        ++c.isSkipped;
        ++visited;
    }
    c.notVisited = std::max(0, total - visited);
    return c;
}

ExamAnswerState answerStateOf(const ExamAnsModel* record) {
    if (!record) return ExamAnswerState::notVisited;
    if (record->attemptedMarkedForReview) return ExamAnswerState::attemptedMarkedForReview;
    if (record->attempted) return ExamAnswerState::attempted;
    if (record->markedForReview) return ExamAnswerState::markedForReview;
    if (record->skipped) return ExamAnswerState::skipped;
    if (!record->guess.isEmpty()) return ExamAnswerState::guess;
    return ExamAnswerState::neutral;
}

ExamAnsModel makeExamAnswer(const ExamAnswerInputs& in) {
    const bool chosen = !in.chosenOption.isEmpty();
    ExamAnsModel r;
    r.userExamId = in.userExamId;
    r.questionId = in.questionId;
    r.selectedOption = in.chosenOption;
    r.attempted = chosen && !in.markedForReview;
    r.attemptedMarkedForReview = chosen && in.markedForReview;
    r.skipped = !chosen && !in.markedForReview;
    r.markedForReview = in.markedForReview;
    // A guess is a guess about a chosen option; without one there is nothing to flag.
    r.guess = in.guess ? in.chosenOption : QString();
    r.time = in.time;
    r.timePerQuestion = in.timePerQuestion;
    return r;
}
