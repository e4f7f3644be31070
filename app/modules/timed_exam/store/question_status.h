#pragma once
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

#include "app/models/exam_ans_model.h"

// The six counts that palettes, submit dialogs and time-up summaries show, keyed "isAttempted",
// "isMarkedForReview", "isSkipped", "isAttemptedMarkedForReview", "notVisited" and "isGuess".
// Each record is counted under every flag it carries, so "notVisited" (total minus the other
// five) can drop to zero or below when flags overlap; callers that show it clamp it themselves.
struct QuestionStatusCounts {
    int isAttempted = 0;
    int isMarkedForReview = 0;
    int isSkipped = 0;
    int isAttemptedMarkedForReview = 0;
    int notVisited = 0;
    int isGuess = 0;

    // The counts by their keys, in the order above.
    QList<std::pair<QString, int>> entries() const;
    bool operator==(const QuestionStatusCounts&) const = default;
};

QuestionStatusCounts analyzeQuestionStatus(const QList<ExamAnsModel>& records, int total);

// The same six counts with each question counted once, in the state its palette cell shows: a
// marked answer is "isAttemptedMarkedForReview" only, an unmarked answer tagged as a guess
// "isGuess" only, and "notVisited" the questions drawn as not visited (no record, or one with
// no flag). The question on screen (`shownQuestionId`, when given) has been seen: with no state
// of its own yet it counts as skipped. For the submission summary, whose rows add up to the paper.
QuestionStatusCounts countEachQuestionOnce(const QList<ExamAnsModel>& records, int total, const QString& shownQuestionId = {});

// How the palette shows one question: the first matching state wins; `neutral` is a record that
// carries no flag at all.
enum class ExamAnswerState { attemptedMarkedForReview, attempted, markedForReview, skipped, guess, notVisited, neutral };

ExamAnswerState answerStateOf(const ExamAnsModel* record);

// What the student set on one question; the record is derived from it by the writers' rules.
struct ExamAnswerInputs {
    QString userExamId;
    QString questionId;
    QString chosenOption;  // the chosen option's value, empty when none
    bool markedForReview = false;
    bool guess = false;
    QString time;             // the countdown's remaining time when the record is made
    QString timePerQuestion;  // the question's time tracker reading
};

ExamAnsModel makeExamAnswer(const ExamAnswerInputs& inputs);
